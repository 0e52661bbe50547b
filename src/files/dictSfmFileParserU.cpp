#include "files/dictSfmFileParserU.h"

#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "files/dictSfmLineU.h"
#include "files/dictSfmRecordParserU.h"
#include "text/dictWritingSystemU.h"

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
    MarkStartAndEndOfRecords(prefix);
    TWdRecordParseInfo parseInfo;
    parseInfo.SetRecMarker(prefix);
    TWdEntryRecords& records = dict.Records();
    const int count = records.Count();
    for (int i = 0; i < count; ++i) {
        ParseRecord(records.Items(i), parseInfo);
        if (progress)
            progress->SetPosition(int((qint64(i) + 1) * 100 / count));
    }
    return true;
}

void TWdSfmFileParser::MarkStartAndEndOfRecords(const QString& prefix) {
    TWdLexicon& dict = *Dictionary();
    TWdEntryRecords& records = dict.Records();
    const TWdDatabaseLines& lines = dict.FileStrings();
    QStringList header;
    const int existing = records.CreatedCount();
    int seen = 0;
    TWdEntryRecord* current = nullptr;
    for (int i = 0; i < lines.Count(); ++i) {
        if (!lines.LineStartsWith(i, prefix)) {
            if (seen == 0)
                header << lines.Line(i);
            continue;
        }
        if (current)
            current->SetDataEndLine(i - 1);
        current = seen < existing ? records.CreatedItems(seen) : records.Add();
        current->SetDataStartLine(i);
        ++seen;
    }
    if (current)
        current->SetDataEndLine(lines.Count() - 1);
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
