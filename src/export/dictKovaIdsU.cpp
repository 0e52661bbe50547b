#include "export/dictKovaIdsU.h"

#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "export/dictKovaTextU.h"

#include <QFileInfo>
#include <QHash>
#include <unordered_set>

namespace {
// The root of every name-based GUID this writer makes; never change it, or ids of earlier exports drift.
const QUuid kKovaNamespace(QStringLiteral("{6c1f3a52-93d4-4e7b-a0c8-2f5b9e41d7a3}"));
const QChar kSeparator(0x1F);

QString NumberedKey(QHash<QString, int>& seen, const QString& key) {
    return key + kSeparator + QString::number(seen[key]++);
}

void CollectSenseSubEntries(const TWdSenses& senses, std::unordered_set<const TWdSense*>& walked,
                            std::vector<TWdEntry*>& entries) {
    const auto add = [&entries](TWdEntry* entry) { entries.push_back(entry); };
    for (const TWdSense* sense : senses.List()) {
        if (!walked.insert(sense).second)
            continue;
        for (const TWdFieldObjects* fields : sense->FieldLists())
            if (fields)
                fields->ForEachSubEntry(add);
        if (const TWdSenses* subsenses = sense->SubsensesOrNull())
            CollectSenseSubEntries(*subsenses, walked, entries);
    }
}

/// Ids for a sense and its sub-senses; a sense met again below itself is not walked twice.
void PrepareSenses(const TWdEntry& entry, const TWdSenses& senses, const QString& key,
                   std::unordered_set<const TWdSense*>& walked, const TWdKovaIds& ids) {
    for (int i = 0; i < senses.Count(); ++i) {
        TWdSense* sense = senses.Items(i);
        if (!walked.insert(sense).second)
            continue;
        const QString senseKey = key + kSeparator + QString::number(i);
        if (sense->KovaId().isEmpty())
            // The gloss as plain text: the id is escaped once, where it is written.
            sense->SetKovaId(WdKova::PlainText(entry.RemoveFormattingCodes(sense->Gloss().FirstText())) +
                             u'_' + TWdKovaIds::GuidText(ids.Guid(QStringLiteral("sense") + senseKey)));
        if (const TWdSenses* subsenses = sense->SubsensesOrNull())
            PrepareSenses(entry, *subsenses, senseKey, walked, ids);
    }
}
} // namespace

std::vector<TWdEntry*> KovaSubEntries(const TWdEntry& entry) {
    std::vector<TWdEntry*> entries;
    entry.Fields().ForEachSubEntry([&entries](TWdEntry* sub) { entries.push_back(sub); });
    std::unordered_set<const TWdSense*> walked;
    CollectSenseSubEntries(entry.Senses(), walked, entries);
    return entries;
}

TWdKovaIds::TWdKovaIds(const TWdLexicon& lexicon)
    : FNamespace(QUuid::createUuidV5(kKovaNamespace, QFileInfo(lexicon.DatabaseFileName()).fileName())) {
}

QUuid TWdKovaIds::Guid(const QString& key) const {
    return QUuid::createUuidV5(FNamespace, key);
}

QString TWdKovaIds::GuidText(const QUuid& guid) {
    return guid.toString(QUuid::WithoutBraces).toLower();
}

void TWdKovaIds::Prepare(TWdLexicon& lexicon) {
    // Entries in a work list walked by index: sub-entries join at the end with keys made from their
    // parent's, and an entry met again (a sub-entry that leads back up) is not taken twice.
    std::vector<std::pair<TWdEntry*, QString>> work;
    std::unordered_set<const TWdEntry*> queued;
    QHash<QString, int> seen;
    const TWdEntryRecords& records = lexicon.Records();
    for (int i = 0; i < records.Count(); ++i) {
        TWdEntryRecord* record = records.Items(i);
        TWdEntry* entry = record ? record->Entry() : nullptr;
        if (entry && queued.insert(entry).second)
            work.emplace_back(entry, NumberedKey(seen, entry->LexicalName() + kSeparator +
                                                           QString::number(record->HomonymIndex())));
    }
    for (size_t i = 0; i < work.size(); ++i) {
        TWdEntry* entry = work[i].first;
        const QString key = work[i].second;
        PrepareEntry(*entry, key);
        for (TWdEntry* sub : KovaSubEntries(*entry))
            if (sub && queued.insert(sub).second)
                work.emplace_back(sub, NumberedKey(seen, key + kSeparator + QStringLiteral("sub") +
                                                             kSeparator + sub->LexicalName()));
    }
}

void TWdKovaIds::PrepareEntry(TWdEntry& entry, const QString& key) {
    if (entry.Guid().isNull())
        entry.SetGuid(Guid(QStringLiteral("entry") + key));
    if (entry.KovaId().isEmpty())
        entry.SetKovaId(WdKova::PlainText(entry.LexicalName()) + u'_' + GuidText(entry.Guid()));
    std::unordered_set<const TWdSense*> walked;
    PrepareSenses(entry, entry.Senses(), key, walked, *this);
}
