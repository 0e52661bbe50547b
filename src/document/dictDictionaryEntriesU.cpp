#include "base/classWorkSharesU.h"
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictDatabaseTypeU.h"
#include "files/dictSfmFileParserU.h"
#include "files/dictSfmLineU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <functional>
#include <thread>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDictionary", text);
}

/// Below this many records per thread, filing categories on more than one costs more than it saves.
constexpr int kRecordsPerCategoryShare = 4000;

/// The entries hung under a list of fields that belong to it (those of a backslash-marker record).
template <class Fn> void ForEachOwnedSubEntry(const TWdFieldObjects* fields, Fn fn) {
    if (fields)
        fields->ForEachSubEntry(fn, true);
}

void ResetSenseCategories(TWdSense* sense, bool withSubEntries);

void ResetEntryCategories(TWdEntry* entry, bool withSubEntries) {
    entry->StructureFields().ClearCategories();
    if (withSubEntries)
        ForEachOwnedSubEntry(&entry->StructureFields(),
                             [](TWdEntry* sub) { ResetEntryCategories(sub, true); });
    for (TWdSense* sense : entry->Senses().List())
        ResetSenseCategories(sense, withSubEntries);
}

void ResetSenseCategories(TWdSense* sense, bool withSubEntries) {
    if (TWdFieldObjects* fields = sense->StructureFieldLists()[1])
        fields->ClearCategories();
    if (withSubEntries)
        for (const TWdFieldObjects* fields : sense->StructureFieldLists())
            ForEachOwnedSubEntry(fields, [](TWdEntry* sub) { ResetEntryCategories(sub, true); });
    if (const TWdSenses* subsenses = sense->SubsensesOrNull())
        for (TWdSense* subsense : subsenses->List())
            ResetSenseCategories(subsense, withSubEntries);
}

void FileSense(TWdCategories& categories, TWdEntry* entry, TWdSense* sense, bool withSubEntries,
               const std::function<void(TWdEntry*)>& fileEntry, TWdCategoryFilings* later) {
    categories.AddEntry(entry, sense, later);
    if (withSubEntries)
        for (const TWdFieldObjects* fields : sense->StructureFieldLists())
            ForEachOwnedSubEntry(fields, fileEntry);
    if (const TWdSenses* subsenses = sense->SubsensesOrNull())
        for (TWdSense* subsense : subsenses->List())
            FileSense(categories, entry, subsense, withSubEntries, fileEntry, later);
}

} // namespace

void TWdDictionary::AddEntriesToCategories(bool entriesJustParsed, bool onEveryCore) {
    FCategories->Clear();
    FCategories->Assign(FSettings->Categories());
    const bool everyRecord = CanEdit();
    {
        const TWdCategories::TFilingScope filing(*FCategories);
        // Every share of the records is filed on a core of its own. The first files at once, the others
        // keep their filings until it is done and carry them out share by share: in record order, so the
        // categories are those of one pass, and only the first share changes the lists meanwhile.
        const int count = FRecords->Count();
        const int shares =
            onEveryCore ? ShareThreadCount(count, kRecordsPerCategoryShare, ParseThreads()) : 1;
        std::vector<TWdCategoryFilings> found(static_cast<size_t>(shares));
        RunInShares(shares, shares, [&](int firstShare, int endShare) {
            for (int s = firstShare; s < endShare; ++s) {
                TWdCategoryFilings* later = s == 0 ? nullptr : &found[size_t(s)];
                for (int i = ShareStart(count, shares, s); i < ShareStart(count, shares, s + 1); ++i) {
                    TWdEntryRecord* record = FRecords->Items(i);
                    if (!everyRecord && !record->IsDisplayed())
                        continue;
                    if (!entriesJustParsed)
                        ResetEntryCategories(record->Entry(), IsSfm());
                    FileEntryUnderCategories(record->Entry(), later);
                }
            }
        });
        for (const TWdCategoryFilings& filings : found)
            filings.CarryOut();
    }
    FCategories->RemoveEmptyCategories();
    FCategories->AddCategoryIndexNumbers();
}

void TWdDictionary::FileCategoriesAndIndexes(TWdProgress* progress) {
    // Below a few thousand records a second thread costs more than it saves.
    constexpr int kRecordsForSecondThread = 4000;
    if (ShareThreadCount(FRecords->Count(), kRecordsForSecondThread, ParseThreads()) < 2) {
        AddEntriesToCategories(true);
        ReadOrBuildIndexes(progress);
        return;
    }
    // Indexes built from the records keep every core busy meanwhile; read from their caches, they soon
    // leave the cores to the categories.
    const bool indexesFromCaches = FIndexMode == TWdIndexMode::imLoadIndex;
    std::thread categories([this, indexesFromCaches] { AddEntriesToCategories(true, indexesFromCaches); });
    ReadOrBuildIndexes(progress);
    categories.join();
}

void TWdDictionary::FileEntryUnderCategories(TWdEntry* entry, TWdCategoryFilings* later) {
    const bool withSubEntries = IsSfm();
    const std::function<void(TWdEntry*)> fileEntry = [this, later](TWdEntry* sub) {
        FileEntryUnderCategories(sub, later);
    };
    if (withSubEntries)
        ForEachOwnedSubEntry(&entry->StructureFields(), fileEntry);
    for (TWdSense* sense : entry->Senses().List())
        FileSense(*FCategories, entry, sense, withSubEntries, fileEntry, later);
}

void TWdDictionary::ReadOrBuildIndexes(TWdProgress* progress) {
    if (FIndexMode == TWdIndexMode::imLoadIndex) {
        if (progress)
            progress->SetCaption(Tr("Reading indexes..."));
        for (int i = 0; i < FIndexes->Count(); ++i) {
            TWdIndexRecords* index = FIndexes->Items(i);
            const TWdWritingSystem* language = index->Language();
            if (!language || index->IndexType() != TWdIndexType::idxLanguage)
                continue;
            // Items of a gloss language lead to senses; those of an alternative lexicon language may lead to
            // senses (glosses) and entries (alternative forms), which the cache tells apart.
            index->ReadIndexFile(IndexFileName(language->GetOutputName()), &FSenses, &FEntries);
        }
    } else {
        FIndexes->Sort(progress);
        for (int i = 0; MayWriteCaches() && i < FIndexes->Count(); ++i) {
            const TWdIndexRecords* index = FIndexes->Items(i);
            QString error;
            if (index->Language() && index->IndexType() == TWdIndexType::idxLanguage)
                CheckCacheWritten(
                    index->WriteIndexFile(IndexFileName(index->Language()->GetOutputName()), &error), error);
        }
    }
    if (FSettings->HasPartOfSpeechIndex())
        BuildPartOfSpeechIndex();
}

TWdEntryRecord* TWdDictionary::AddNewRecord() {
    QStringList lines = FSettings->EditTemplate();
    if (!FSettings->IsTemplateValid(lines)) {
        ReadDatabaseType();
        if (!FDbTypeManager->GetTemplate(lines) || !FSettings->IsTemplateValid(lines))
            FSettings->GetDefaultTemplate(lines);
    }
    TWdEntryRecord* record = FRecords->Add();
    record->InitEditedLines();
    *record->EditedLines() = lines;
    FNeedsSave = true;
    return record;
}

TWdEntryRecord* TWdDictionary::AddCopyOfRecord(const TWdEntryRecord* source) {
    const QStringList lines = source->Lines();
    TWdEntryRecord* record = FRecords->Add();
    record->InitEditedLines();
    *record->EditedLines() = lines;
    FNeedsSave = true;
    return record;
}

void TWdDictionary::DeleteRecord(TWdEntryRecord* record) {
    if (!record)
        return;
    FIndexes->RemoveRecord(record);
    FCategories->RemoveRecord(record);
    FRecords->Delete(record);
    // Renumbering rebuilds the entry and sense lists from the records that remain, so nothing points at
    // the freed entry afterwards.
    AssignIndexNumbersAndBuildEntryAndSenseLists();
    FNeedsSave = true;
}

void TWdDictionary::UpdateOnMinorConfigChange() {
    FUserStyleTagsBuilt = false;
    if (FSettings->Categories().CategoryStyle() == TWdCategoryStyle::csTSQVennic)
        FSettings->Categories().LoadFromTSQ();
    AddEntriesToCategories();
    BuildAlphabet(nullptr);
}

namespace {

/// The editor's lines as the record keeps them: trailing blank lines dropped, the date field set to today.
QStringList EditedLinesFromEditor(const QStringList& editorLines, const QString& dateMarker) {
    QStringList lines = editorLines;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (dateMarker.isEmpty())
        return lines;
    // The month is written in English whatever the machine's language, so the date reads back anywhere.
    const QString today = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd/MMM/yyyy"));
    for (QString& line : lines) {
        QStringView marker;
        QStringView contents;
        if (SfmLine::SplitField(line, &marker, &contents) &&
            marker.compare(dateMarker, Qt::CaseInsensitive) == 0)
            line = QLatin1Char('\\') + dateMarker + QLatin1Char(' ') + today;
    }
    return lines;
}

} // namespace

bool TWdDictionary::UpdateRecordFromEditorLines(TWdEntryRecord* record, const QStringList& editorLines) {
    const QString oldName = record->RecordName();
    const int oldHomonym = record->HomonymIndex();
    // Indexes and categories point at the senses the parse is about to free.
    FIndexes->RemoveRecord(record);
    FCategories->RemoveRecord(record);
    record->ClearBeforeParsing();
    record->InitEditedLines();
    *record->EditedLines() = EditedLinesFromEditor(
        editorLines, FSettings->FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmDate));
    FIndexMode = TWdIndexMode::imCreateIndex;
    TWdSfmFileParser parser(this);
    parser.SetInterfaceLanguage(FInterfaceLanguage);
    const bool displayed = parser.ParseRecord(record);
    FRecords->CacheSortIndexes(record);
    if (record->RecordName() != oldName || record->HomonymIndex() != oldHomonym) {
        FRecords->Remove(record);
        FRecords->Insert(record);
    }
    AssignIndexNumbersAndBuildEntryAndSenseLists();
    if (displayed)
        FileEntryUnderCategories(record->Entry());
    FNeedsSave = true;
    return displayed;
}
