/*
 * Maps words to lexicon entries through two hashes, one keyed by names as written and one by
 * lookup keys. Build moves the FNext cursor through the entries and hands each to Add, which fills
 * both hashes. A search tries the exact hash before the loose one, then repeats both with the
 * hyphen changed.
 */
#include "core/dictWordTargetsU.h"

#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictLookupU.h"
#include "core/dictRecordU.h"

#include <limits>

namespace {
/// The first entry of a key wins, as the first of equal names does in the lists.
void AddFirst(QHash<QString, TWdEntry*>& map, const QString& key, TWdEntry* entry) {
    if (!key.isEmpty() && !map.contains(key))
        map.insert(key, entry);
}
} // namespace

TWdWordTargets::TWdWordTargets(const TWdLexicon& lexicon, bool buildNow) : FLexicon(lexicon) {
    FExact.reserve(static_cast<qsizetype>(lexicon.Entries().size()));
    FLoose.reserve(static_cast<qsizetype>(lexicon.Entries().size()));
    if (buildNow)
        Build(std::numeric_limits<int>::max());
}

bool TWdWordTargets::IsBuilt() const {
    return FNext >= FLexicon.Entries().size();
}

bool TWdWordTargets::Build(int count) {
    const auto& entries = FLexicon.Entries();
    // Entries are taken in order, so the first of equal names wins however the slices fall.
    for (; count > 0 && FNext < entries.size(); --count)
        Add(entries[FNext++]);
    return !IsBuilt();
}

void TWdWordTargets::Add(TWdEntry* entry) {
    const TWdEntryRecord* record = entry->ParentRecord();
    // An entry without a record is still filed by name, but gets no numbered key.
    if (record && record->IsOmitted())
        return;
    const QString& name = entry->Name();
    AddFirst(FExact, name, entry);
    // Homonym 2 of "ba" is also filed as "ba2", unless an earlier entry already holds that key.
    if (entry->IsMainEntry() && record && record->HomonymIndex() > 0)
        AddFirst(FExact, name + QString::number(record->HomonymIndex()), entry);
    if (!name.isEmpty())
        AddFirst(FLoose, LookupKey(FLexicon.Language(), name), entry);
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
    // "-ka" is retried as "ka", and "ka" as "ka-"; a loose match for the word as given has already
    // won by now.
    if (word.startsWith(u'-'))
        return FindOne(word.mid(1));
    return FindOne(word + u'-');
}
