#include "core/dictWordTargetsU.h"

#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictLookupU.h"
#include "core/dictRecordU.h"

namespace {
/// The first entry of a key wins, as the first of equal names does in the lists.
void AddFirst(QHash<QString, TWdEntry*>& map, const QString& key, TWdEntry* entry) {
    if (!key.isEmpty() && !map.contains(key))
        map.insert(key, entry);
}
} // namespace

TWdWordTargets::TWdWordTargets(const TWdLexicon& lexicon) : FLexicon(lexicon) {
    const TWdWritingSystem* language = lexicon.Language();
    FExact.reserve(static_cast<qsizetype>(lexicon.Entries().size()));
    FLoose.reserve(static_cast<qsizetype>(lexicon.Entries().size()));
    for (TWdEntry* entry : lexicon.Entries()) {
        const TWdEntryRecord* record = entry->ParentRecord();
        if (record && record->IsOmitted())
            continue;
        const QString& name = entry->Name();
        AddFirst(FExact, name, entry);
        if (entry->IsMainEntry() && record && record->HomonymIndex() > 0)
            AddFirst(FExact, name + QString::number(record->HomonymIndex()), entry);
        if (!name.isEmpty())
            AddFirst(FLoose, LookupKey(language, name), entry);
    }
}

TWdEntry* TWdWordTargets::FindOne(const QString& word) const {
    if (TWdEntry* entry = FExact.value(word))
        return entry;
    return FLoose.value(LookupKey(FLexicon.Language(), word));
}

TWdEntry* TWdWordTargets::Find(const QString& text) const {
    const QString word = text.trimmed();
    if (word.isEmpty())
        return nullptr;
    if (TWdEntry* entry = FindOne(word))
        return entry;
    if (word.startsWith(u'-'))
        return FindOne(word.mid(1));
    return FindOne(word + u'-');
}
