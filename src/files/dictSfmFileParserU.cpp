#include "files/dictSfmFileParserU.h"

#include "base/classLogU.h"
#include "base/classWorkSharesU.h"
#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "files/dictParseEffectsU.h"
#include "files/dictSfmLineU.h"
#include "files/dictSfmRecordParserU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <algorithm>
#include <atomic>
#include <thread>

QString TWdRecordParseInfo::Shared(const QString& text) {
    // A run over a field that is not closed after all stops growing the set well before it costs much.
    constexpr qsizetype kMaxShared = 4096;
    const auto found = FShared.constFind(text);
    if (found != FShared.constEnd())
        return *found;
    if (FShared.size() < kMaxShared)
        FShared.insert(text);
    return text;
}

void TWdRecordParseInfo::ClearBeforeParsingRecord() {
    FCurrentCrossRefs.clear();
    FIndexGlossList.Clear();
}

TWdSfmFileParser::TWdSfmFileParser(TWdLexicon* dictionary) : TWdDatabaseFileParser(dictionary) {
}

TWdSfmFileParser::~TWdSfmFileParser() = default;

QString TWdSfmFileParser::RecordPrefix() const {
    return SfmLine::RecordPrefix(
        Dictionary()->Settings().FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme));
}

const TWdSfmMarkerLookup& TWdSfmFileParser::MarkerLookup() {
    if (!FMarkerLookup)
        FMarkerLookup = std::make_unique<TWdSfmMarkerLookup>(*Dictionary());
    return *FMarkerLookup;
}

bool TWdSfmFileParser::Execute(TWdProgress* progress) {
    TWdLexicon& dict = *Dictionary();
    // The configuration may have changed since this parser last ran.
    FMarkerLookup.reset();
    const QString prefix = RecordPrefix();
    const bool recordsAreNew = dict.Records().CreatedCount() == 0;
    // Records parsed again keep their fields: the lexicon's parser of deferred fields is for a first load.
    FDeferredFields = recordsAreNew && dict.DefersFields() && NeedsNoConverter();
    MarkStartAndEndOfRecords(prefix);
    if (const int threads = ParseThreadCount(dict.Records().Count(), recordsAreNew); threads > 1) {
        ParseInParallel(threads, progress);
        return true;
    }
    TWdRecordParseInfo parseInfo;
    parseInfo.SetRecMarker(prefix);
    TWdEntryRecords& records = dict.Records();
    const int count = records.Count();
    for (int i = 0; i < count; ++i) {
        ParseRecord(records.Items(i), parseInfo);
        if (FDeferredFields)
            DeferFields(records.Items(i));
        if (progress)
            progress->SetPosition(int((qint64(i) + 1) * 100 / count));
    }
    return true;
}

int TWdSfmFileParser::ParseThreadCount(int count, bool recordsAreNew) const {
    const TWdLexicon& dict = *Dictionary();
    // Records parsed before are taken out of the indexes as they are parsed again, and legacy converters
    // are not known to be safe on several threads: those loads go one record after another.
    if (!recordsAreNew || count < 2 || !NeedsNoConverter())
        return 1;
    if (dict.ParseThreads() > 0)
        return std::min(dict.ParseThreads(), count);
    // A thread costs more than a few thousand records take.
    constexpr int kRecordsPerThread = 4000;
    const int cores = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    return std::clamp(count / kRecordsPerThread, 1, cores);
}

bool TWdSfmFileParser::NeedsNoConverter() const {
    const TWdWritingSystems& systems = Dictionary()->WritingSystems();
    for (int i = 0; i < systems.Count(); ++i)
        if (systems.Item(i)->NeedsUnicodeConvert())
            return false;
    return true;
}

void TWdSfmFileParser::DeferFields(TWdEntryRecord* record) const {
    if (TWdEntry* entry = record->Entry()) {
        entry->DropDeferredFields();
        record->SetFieldsDeferred(true);
    }
}

namespace {
/// One thread's share of the records and what its parses found.
struct TParseShare {
    int First = 0;
    int End = 0;
    TWdRecordParseInfo Info;
    QStringList MarkersUsed;
    TWdFieldUsageInfo Usage;
    TWdDeferredParseEffects Effects;
};
} // namespace

void TWdSfmFileParser::ParseInParallel(int threads, TWdProgress* progress) {
    TWdLexicon& dict = *Dictionary();
    TWdEntryRecords& records = dict.Records();
    const int count = records.Count();
    const TWdSfmMarkerLookup& markers = MarkerLookup(); // made before the threads share it
    // Built on first use: names with formatting codes ask for them on every thread, and so does filing
    // the first share's index words below while the others still parse.
    dict.UserStyleTags();
    std::vector<std::unique_ptr<TParseShare>> shares;
    for (int i = 0; i < threads; ++i) {
        auto share = std::make_unique<TParseShare>();
        share->First = ShareStart(count, threads, i);
        share->End = ShareStart(count, threads, i + 1);
        share->Info.SetRecMarker(RecordPrefix());
        shares.push_back(std::move(share));
    }
    std::atomic<int> parsed{0};
    // The first share's effects come before all others. When the parse files index words (a cold load),
    // it files them into the lexicon as it parses, as one thread would, while the other threads keep theirs
    // to themselves and touch none of what it files into: kept, they were a large part of the load's peak.
    // Otherwise its effects are next to nothing, and filing them at once measured a higher peak in the
    // allocator: they are kept like the others'.
    const TParseShare* direct =
        dict.IndexMode() == TWdIndexMode::imCreateIndex ? shares.front().get() : nullptr;
    const auto parse = [this, &dict, &records, &markers, &parsed, count, direct](TParseShare& share,
                                                                                 TWdProgress* report) {
        TWdDeferredParseEffects* effects = &share == direct ? nullptr : &share.Effects;
        for (int i = share.First; i < share.End; ++i) {
            TWdSfmRecordParser parser(dict, markers, share.Info, share.MarkersUsed, &share.Usage, effects);
            parser.Parse(records.Items(i));
            if (FDeferredFields)
                DeferFields(records.Items(i));
            const int done = parsed.fetch_add(1, std::memory_order_relaxed) + 1;
            if (report)
                report->SetPosition(int(qint64(done) * 100 / count));
        }
    };
    std::vector<std::thread> workers;
    for (size_t i = 1; i < shares.size(); ++i)
        workers.emplace_back(parse, std::ref(*shares[i]), nullptr);
    parse(*shares[0], progress);
    // What the shares kept is carried out in record order, as one thread would have filed it.
    const auto replay = [&dict](TParseShare& share) {
        share.Effects.Replay(dict);
        dict.FieldUsageInfo().MergeFrom(share.Usage);
    };
    replay(*shares[0]);
    for (std::thread& worker : workers)
        worker.join();
    for (size_t i = 1; i < shares.size(); ++i)
        replay(*shares[i]);
    FMarkersUsed = shares.back()->MarkersUsed;
    if (progress)
        progress->SetPosition(100);
}

void TWdSfmFileParser::MarkStartAndEndOfRecords(const QString& prefix) {
    TWdLexicon& dict = *Dictionary();
    TWdEntryRecords& records = dict.Records();
    const TWdDatabaseLines& lines = dict.FileStrings();
    const std::vector<int> starts = lines.LinesStartingWith(prefix);
    const int existing = records.CreatedCount();
    records.Reserve(int(starts.size()));
    for (size_t k = 0; k < starts.size(); ++k) {
        // Each record is parsed next, which makes its entry.
        TWdEntryRecord* record = int(k) < existing ? records.CreatedItems(int(k)) : records.Add(false);
        record->SetDataStartLine(starts[k]);
        record->SetDataEndLine(k + 1 < starts.size() ? starts[k + 1] - 1 : lines.Count() - 1);
    }
    QStringList header;
    const int headerEnd = starts.empty() ? lines.Count() : starts.front();
    for (int i = 0; i < headerEnd; ++i)
        header << lines.Line(i);
    dict.SetHeaderLines(header);
}

bool TWdSfmFileParser::ParseRecord(TWdEntryRecord* record, TWdRecordParseInfo& parseInfo) {
    if (parseInfo.RecMarker().isEmpty())
        parseInfo.SetRecMarker(RecordPrefix());
    TWdSfmRecordParser parser(*Dictionary(), MarkerLookup(), parseInfo, FMarkersUsed);
    return parser.Parse(record);
}

bool TWdSfmFileParser::ParseRecord(TWdEntryRecord* record) {
    TWdRecordParseInfo parseInfo;
    parseInfo.SetIsSingleRecord(true);
    return ParseRecord(record, parseInfo);
}

QString TWdSfmFileParser::ConvertIfRequired(const QString& text, const TWdWritingSystem* writingSystem) {
    if (!writingSystem || !writingSystem->NeedsUnicodeConvert())
        return text;
    return writingSystem->ConvertToUnicode(text);
}

TWdSfmDeferredFieldParser::TWdSfmDeferredFieldParser(TWdLexicon& dictionary) : FDict(dictionary) {
}

TWdSfmDeferredFieldParser::~TWdSfmDeferredFieldParser() = default;

void TWdSfmDeferredFieldParser::PrepareMarkers() {
    if (FMarkers)
        return;
    FMarkers = std::make_unique<TWdSfmMarkerLookup>(FDict);
    FRecordPrefix = TWdSfmFileParser(&FDict).RecordPrefix();
    FInfo.SetRecMarker(FRecordPrefix);
}

void TWdSfmDeferredFieldParser::ParseFields(TWdEntryRecord* record) {
    PrepareMarkers();
    ParseFields(record, FInfo);
}

void TWdSfmDeferredFieldParser::ParseFieldsOfRecords(const std::vector<TWdEntryRecord*>& records,
                                                     int threads) {
    PrepareMarkers(); // before the threads share it
    const int count = int(records.size());
    RunInShares(count, std::max(threads, 1), [&](int first, int end) {
        TWdRecordParseInfo info;
        info.SetRecMarker(FRecordPrefix);
        for (int i = first; i < end; ++i)
            ParseFields(records[size_t(i)], info);
    });
}

void TWdSfmDeferredFieldParser::ParseFields(TWdEntryRecord* record, TWdRecordParseInfo& info) const {
    if (!record || !record->Entry() || record->HasEditedLines())
        return;
    // A record of its own, so that the parse frees nothing the lexicon points at; what it would file
    // goes to lists that are dropped with it.
    TWdEntryRecord parsed(&FDict, record->RecordIndex());
    parsed.SetDataStartLine(record->DataStartLine());
    parsed.SetDataEndLine(record->DataEndLine());
    QStringList markersUsed;
    TWdFieldUsageInfo usage;
    TWdDeferredParseEffects effects;
    TWdSfmRecordParser parser(FDict, *FMarkers, info, markersUsed, &usage, &effects);
    parser.Parse(&parsed);
    // The same lines with the same configuration give the same entry; if not (the configuration changed
    // under an open lexicon), the entry keeps what matched, and the log says which record it was.
    if (!record->Entry()->TakeParsedFields(*parsed.Entry()) && TMzLog::IsEnabled())
        TMzLog::Write(QStringLiteral("The fields of record %1 parsed again do not match its entry")
                          .arg(record->RecordIndex()));
}
