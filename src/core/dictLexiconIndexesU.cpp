#include "core/dictEntryU.h"
#include "core/dictFieldObjectU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictIndexesU.h"
#include "core/dictLangTextListU.h"
#include "core/dictLexiconU.h"
#include "core/dictLookupU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "text/classHashTableU.h"
#include "text/dictFormattingCodesU.h"
#include "text/dictWritingSystemU.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace {

/// Beyond this many candidates root stripping stops: a lexicon with many one-letter affixes would
/// otherwise produce exponentially many roots for a long word.
constexpr int kMaxPossibleRoots = 10000;

// --- Index keys

QString CleanIndexKey(QString key, const QStringList& userStyleTags) {
    key.replace(u'_', u' ');
    key = RemoveFormattingCodes(key, userStyleTags);
    key.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    key.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return key;
}

QString IndexablePart(const QString& part) {
    const QString trimmed = part.trimmed();
    if (trimmed.startsWith(u'(') || trimmed.startsWith(u'['))
        return RemoveBracketedText(trimmed);
    return trimmed;
}

/// The words a cleaned key files: its ";"-separated parts, or the whole key.
QStringList IndexWords(const QString& key) {
    QStringList words;
    const QStringList parts = key.contains(u';') ? key.split(u';') : QStringList{key};
    for (const QString& part : parts) {
        const QString word = IndexablePart(part);
        if (IsIndexableWord(word))
            words << word;
    }
    return words;
}

// --- Word lookup

/// Successively looser forms of a word: exact, without ignorable characters, lower case, accent-folded.
constexpr int kExact = 0;
constexpr int kLoosest = 3;

QString Normalise(const TWdWritingSystem* language, const QString& text, int level) {
    if (level == kExact)
        return text;
    // The loosest form is the one a lookup box compares with.
    if (level >= kLoosest)
        return LookupKey(language, text);
    QString result = language ? language->Sorting().RemoveIgnoreChars(text) : text.trimmed();
    if (level >= 2)
        result = language ? language->ToLowerCase(result) : TMzWritingSystemCaseInfo::SystemLowerCase(result);
    return result;
}

/// The wanted homonym number at the end of a word ("bank2", "bank 2"), and the word without it.
QString SplitHomonym(const QString& word, int* homonym) {
    const QString trimmed = word.trimmed();
    qsizetype digitsStart = trimmed.size();
    while (digitsStart > 0 && trimmed[digitsStart - 1].isDigit())
        --digitsStart;
    *homonym = trimmed.mid(digitsStart).toInt();
    qsizetype keyEnd = trimmed.size();
    while (keyEnd > 0 && (trimmed[keyEnd - 1].isDigit() || trimmed[keyEnd - 1] == u' '))
        --keyEnd;
    return trimmed.left(keyEnd);
}

} // namespace

void TWdLexicon::AddToIndexRecords(TWdLangTextList& indexGlossList, TWdEntryRecord* record, TWdSense* sense) {
    const bool ownGlossList = sense && &indexGlossList == &sense->Gloss();
    if (FIndexMode == TWdIndexMode::imCreateIndex && record && sense && record->IsDisplayed()) {
        const TWdLangTextList* source = &indexGlossList;
        if (indexGlossList.IsEmpty() && sense->HasReversal())
            source = sense->ReversalOrNull();
        for (int i = 0; i < source->Count(); ++i) {
            TWdWritingSystem* language = source->Items(i)->FLang;
            TWdIndexRecords* index =
                language ? FIndexes->FindIndex(TWdIndexType::idxLanguage, language) : nullptr;
            if (!index)
                continue;
            const int homonym = language->LanguageType() == TWdWritingSystemType::ltLexiconAlternative
                                    ? record->HomonymIndex()
                                    : 0;
            QString key = source->Items(i)->FText;
            if (sense->HasReversal()) {
                const QString reversal = sense->ReversalOrNull()->Texts(language);
                // "*" keeps the sense out of this language's index.
                if (reversal.trimmed() == u"*")
                    key.clear();
                else if (!reversal.isEmpty())
                    key = reversal;
            }
            if (key.isEmpty())
                continue;
            for (const QString& word : IndexWords(CleanIndexKey(key, UserStyleTags())))
                index->AddIndexRecord(word, homonym, sense);
        }
    }
    // Emptied whatever happened above, so that the next sense never inherits this one's glosses.
    if (!ownGlossList)
        indexGlossList.Clear();
}

void TWdLexicon::AddAltFormsToIndexRecords(TWdEntry* entry) {
    if (FIndexMode != TWdIndexMode::imCreateIndex || !entry || !entry->HasNames())
        return;
    const int homonym = entry->ParentRecord() ? entry->ParentRecord()->HomonymIndex() : 0;
    const TWdEntryNames& names = entry->Names();
    for (int i = 0; i < names.Count(); ++i) {
        const TWdEntryName* name = names.Items(i);
        TWdIndexRecords* index = FIndexes->FindIndex(TWdIndexType::idxLanguage, name->Language());
        if (!index)
            continue;
        // The plain form already has its formatting codes removed.
        const QString key = IndexablePart(name->Name());
        if (!key.isEmpty())
            index->AddIndexRecord(key, homonym, entry);
    }
}

void TWdLexicon::BuildPartOfSpeechIndex() {
    if (!FSettings->HasPartOfSpeechIndex())
        return;
    TWdIndexRecords* index = FIndexes->FindIndex(TWdIndexType::idxPartOfSpeech, nullptr);
    if (!index)
        index = FIndexes->AddIndex(TWdIndexType::idxPartOfSpeech, nullptr);
    index->Clear();
    for (TWdEntry* entry : FEntries) {
        QString previous;
        for (TWdSense* sense : entry->Senses().List()) {
            const QString partOfSpeech = sense->PartOfSpeechText();
            if (!partOfSpeech.isEmpty() && partOfSpeech != previous) {
                TWdIndexRecord* item = index->FindFirstMatchingIndexRecord(partOfSpeech, 0);
                if (!item)
                    item = index->Add(partOfSpeech);
                item->Add(sense);
            }
            previous = partOfSpeech;
        }
    }
    index->Sort();
}

bool TWdLexicon::IsLetterUsed(const QString& letter) const {
    return !FUnusedAlphabet.contains(letter);
}

namespace {
/// The roots of a word with each affix stripped in turn, and their roots after them, up to the cap. With
/// `seen`, a root met before is not taken again (its own roots are in the list already): an affix that many
/// homonymous records share would otherwise repeat every root as often, and a large lexicon's look-ups spent
/// their time making copies (and could stop at the cap before the root that leads somewhere).
void AddRoots(const QString& word, const QStringList& prefixes, const QStringList& suffixes,
              QStringList& roots, QSet<QString>* seen) {
    // Each step strips a non-empty affix, so the word shrinks and the recursion ends.
    const auto take = [&](const QString& root) {
        if (seen) {
            if (seen->contains(root))
                return;
            seen->insert(root);
        }
        roots << root;
        AddRoots(root, prefixes, suffixes, roots, seen);
    };
    for (const QString& prefix : prefixes) {
        if (roots.size() >= kMaxPossibleRoots)
            return;
        if (!prefix.isEmpty() && word.startsWith(prefix))
            take(word.mid(prefix.size()));
    }
    for (const QString& suffix : suffixes) {
        if (roots.size() >= kMaxPossibleRoots)
            return;
        if (!suffix.isEmpty() && word.endsWith(suffix))
            take(word.left(word.size() - suffix.size()));
    }
}

/// The affixes once each, in the order they were first filed.
QStringList Distinct(const QStringList& affixes) {
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& affix : affixes)
        if (!seen.contains(affix)) {
            seen.insert(affix);
            distinct << affix;
        }
    return distinct;
}

} // namespace

/// The keys the word look-up compares, for every entry at once (see TWdEntryNameIndex).
struct TWdWordTables {
    std::array<QHash<QString, std::vector<TWdEntry*>>, kLoosest + 1> ByKey;
    QHash<QString, TWdEntry*> ByLexicalName;
};

namespace {

class TWordLookup {
public:
    TWordLookup(const TWdLexicon& dictionary, const std::vector<TWdEntry*>* candidates,
                const TWdWordTables* tables = nullptr)
        : FDictionary(dictionary), FLanguage(dictionary.Language()),
          FCandidates(candidates ? *candidates : dictionary.Entries()), FRestricted(candidates != nullptr),
          FTables(candidates ? nullptr : tables) {}

    TWdEntry* Find(const QString& word, bool searchRoots) const {
        TWdEntry* entry = TryWord(word, searchRoots);
        if (!entry && word.contains(u'('))
            entry = TryWord(RemoveBracketedText(word), searchRoots);
        if (!entry && word.startsWith(u'-'))
            entry = TryWord(word.mid(1), searchRoots);
        if (!entry)
            entry = TryWord(word + u'-', searchRoots);
        return entry;
    }

private:
    TWdEntry* TryWord(const QString& word, bool searchRoots) const {
        for (int level = kExact; level <= kLoosest; ++level)
            if (TWdEntry* entry = Pass(word, level))
                return entry;
        if (searchRoots)
            for (const QString& root : FDictionary.GetDistinctRootList(word))
                if (TWdEntry* entry = Pass(root, kLoosest))
                    return entry;
        return nullptr;
    }

    TWdEntry* Pass(const QString& word, int level) const {
        int homonym = 0;
        const QString key = Normalise(FLanguage, SplitHomonym(word, &homonym), level);
        if (key.isEmpty())
            return nullptr;
        if (FTables)
            return TablePass(key, homonym, level);
        for (TWdEntry* entry : FCandidates) {
            const TWdEntryRecord* record = entry->ParentRecord();
            if ((homonym == 0 || (record && record->HomonymIndex() == homonym)) &&
                Normalise(FLanguage, entry->Name(), level) == key)
                return entry;
        }
        // A restricted search (the sub-entries of one entry) must not escape to the whole lexicon.
        if (FRestricted)
            return nullptr;
        const TWdEntryRecords& records = FDictionary.Records();
        for (int i = 0; i < records.Count(); ++i) {
            TWdEntry* entry = records.Items(i)->Entry();
            if (entry && entry->LexicalName() == key)
                return entry;
        }
        return nullptr;
    }

    /// The same two walks as Pass, as hash look-ups: the first entry (in order) of that key and homonym,
    /// else the first record whose lexical name is the key.
    TWdEntry* TablePass(const QString& key, int homonym, int level) const {
        if (const auto it = FTables->ByKey[size_t(level)].constFind(key);
            it != FTables->ByKey[size_t(level)].constEnd())
            for (TWdEntry* entry : *it) {
                const TWdEntryRecord* record = entry->ParentRecord();
                if (homonym == 0 || (record && record->HomonymIndex() == homonym))
                    return entry;
            }
        return FTables->ByLexicalName.value(key);
    }

    const TWdLexicon& FDictionary;
    const TWdWritingSystem* FLanguage;
    const std::vector<TWdEntry*>& FCandidates;
    bool FRestricted;
    const TWdWordTables* FTables;
};
} // namespace

QStringList TWdLexicon::GetPossibleRootList(const QString& word) const {
    QStringList roots;
    AddRoots(word, FPrefixes, FSuffixes, roots, nullptr);
    return roots;
}

QStringList TWdLexicon::GetDistinctRootList(const QString& word) const {
    QStringList roots;
    QSet<QString> seen;
    const TWdDistinctAffixes& affixes = DistinctAffixes();
    AddRoots(word, affixes.Prefixes, affixes.Suffixes, roots, &seen);
    return roots;
}

const TWdLexicon::TWdDistinctAffixes& TWdLexicon::DistinctAffixes() const {
    // Exports look words up on their own thread while the window may do the same.
    const std::lock_guard lock(FDistinctAffixesMutex);
    if (!FDistinctAffixes)
        FDistinctAffixes = TWdDistinctAffixes{Distinct(FPrefixes), Distinct(FSuffixes)};
    return *FDistinctAffixes;
}

void TWdLexicon::ForgetDistinctAffixes() {
    const std::lock_guard lock(FDistinctAffixesMutex);
    FDistinctAffixes.reset();
}

TWdEntry* TWdLexicon::GetEntryFromWord(const QString& word, bool searchRoots,
                                       const std::vector<TWdEntry*>* entries) const {
    return TWordLookup(*this, entries).Find(word, searchRoots);
}

TWdEntryNameIndex::TWdEntryNameIndex(const TWdLexicon& lexicon)
    : FLexicon(lexicon), FTables(std::make_unique<TWdWordTables>()) {
    const TWdWritingSystem* language = lexicon.Language();
    for (TWdEntry* entry : lexicon.Entries())
        for (int level = kExact; level <= kLoosest; ++level)
            FTables->ByKey[size_t(level)][Normalise(language, entry->Name(), level)].push_back(entry);
    const TWdEntryRecords& records = lexicon.Records();
    for (int i = 0; i < records.Count(); ++i)
        if (TWdEntry* entry = records.Items(i)->Entry();
            entry && !FTables->ByLexicalName.contains(entry->LexicalName()))
            FTables->ByLexicalName.insert(entry->LexicalName(), entry);
}

TWdEntryNameIndex::~TWdEntryNameIndex() = default;

TWdEntry* TWdEntryNameIndex::GetEntryFromWord(const QString& word, bool searchRoots) const {
    return TWordLookup(FLexicon, nullptr, FTables.get()).Find(word, searchRoots);
}

int TWdLexicon::GetEntryIndexFromWord(const QString& word) const {
    const TWdEntry* entry = GetEntryFromWord(word);
    return entry ? entry->EntryIndex() : -1;
}

TWdEntry* TWdLexicon::GetSubEntryWithinEntry(const QString& word, TWdEntry* entry) const {
    if (!entry)
        return nullptr;
    const std::vector<TWdEntry*> subEntries = entry->SubEntries();
    if (subEntries.empty())
        return nullptr;
    return GetEntryFromWord(word, false, &subEntries);
}
