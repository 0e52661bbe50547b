// The record editor on the 150,000-record input of bench/make_large.py (bench/run.sh makes it;
// GLOSSMERE_BENCH_LARGE names another file): what a commit costs the window (the record parsed again,
// moved to its sorted place and filed again, the lists made again, its page built), and saving the whole
// database. Built as glossmere_editor_bench with the window's library, whose models it uses.
#include "app/appEditorModelU.h"
#include "app/appListCategoryModelU.h"
#include "app/appListIndexModelU.h"
#include "app/appListLexiconModelU.h"
#include "benchLargeInputU.h"
#include "export/dictMainPagesU.h"
#include "platform/platMeasureU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictPageNavigatorU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

/// The window's lists and page source over the large input.
struct TWindowParts {
    explicit TWindowParts(TWdDictionary* dict) : Source(dict, &Settings), Navigator(&Source) {
        Source.SetMeasure(&Measure);
        Lexicon.SetLexicon(dict);
        Lexicon.SetEditMode(true);
        Categories.SetLexicon(dict);
        for (TWdIndexRecords* index : IndexesWithTabs(*dict)) {
            Indexes.push_back(std::make_unique<TAppIndexTreeModel>());
            Indexes.back()->SetIndex(dict, index);
        }
    }
    TPlFixedMeasure Measure;
    TWdDocumentWriterSettings Settings;
    TWdMainPageSource Source;
    TWdPageNavigator Navigator;
    TAppLexiconListModel Lexicon;
    TAppCategoryTreeModel Categories;
    std::vector<std::unique_ptr<TAppIndexTreeModel>> Indexes;
};

/// A headword edited in the editor and committed, as the window does when the user moves on: each
/// iteration renames the record one way and back the next, so it moves in the sort order every time.
void BM_CommitRenamedRecord(benchmark::State& state) {
    REQUIRE_LARGE(state);
    TWindowParts parts(dict);
    TWdEntryRecord* record = dict->Records()[dict->Records().Count() / 2];
    TWdEditorModel editor;
    bool renamed = false;
    for (auto _ : state) {
        state.PauseTiming();
        editor.Load(record->Lines());
        editor.SetSelection(editor.PositionOf(0, 0), editor.PositionOf(0, 0));
        if (renamed)
            editor.Delete();
        else
            editor.TypeText(QStringLiteral("a"));
        renamed = !renamed;
        state.ResumeTiming();
        parts.Navigator.RecordCommitted(record);
        dict->UpdateRecordFromEditorLines(record, editor.CommitLines());
        parts.Lexicon.Reload();
        parts.Navigator.ClearCachedPages();
        parts.Categories.SetLexicon(dict);
        for (auto& index : parts.Indexes)
            index->SetIndex(dict, index->Index());
        benchmark::DoNotOptimize(parts.Lexicon.RowOfRecord(record));
        parts.Navigator.ShowEntry(record, record->Entry());
        benchmark::DoNotOptimize(parts.Navigator.Page().Html.size());
    }
}
BENCHMARK(BM_CommitRenamedRecord)->Unit(benchmark::kMillisecond)->Iterations(20);

/// Save with every record as it is, to a copy beside which nothing else lives.
void BM_SaveWholeDatabase(benchmark::State& state) {
    REQUIRE_LARGE(state);
    QTemporaryDir folder;
    const QString copy = QDir(folder.path()).filePath(QStringLiteral("large.sfm"));
    QFile::copy(LargeInput(), copy);
    const QString original = dict->DatabaseFileName();
    dict->SetDatabaseFileName(copy);
    for (auto _ : state) {
        dict->SetNeedsSave(true);
        if (!dict->SaveToFile()) {
            state.SkipWithError("the copy could not be saved");
            break;
        }
    }
    dict->SetDatabaseFileName(original);
}
BENCHMARK(BM_SaveWholeDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
