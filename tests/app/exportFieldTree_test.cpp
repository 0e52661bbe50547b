/*
 * Checks which fields and labels the export offers for a loaded lexicon, and how the user's marks
 * reach the writer settings and come back. `BuildExportFieldTree` makes the tree from dictionary
 * and settings, a test changes marks in it, and `ApplyExportFieldTree` writes them to the
 * settings, from which the next tree is built. The later tests go through the wizard itself, once
 * for the marks on its page and once for the language it is shown in.
 */
#include "app/appDataModuleU.h"
#include "app/appExportFieldTreeU.h"
#include "app/appExportWizardPagesU.h"
#include "app/appExportWizardU.h"
#include "app/appTranslationU.h"
#include "document/dictDictionaryU.h"
#include "moWriter.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "testCopies.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using FT = TWdFieldType;

namespace {
// Points into `tree`, so the result is valid only while that tree lives unchanged; null if the
// type is not offered.
const TAppExportFieldItem* FindItem(const TAppExportFieldTree& tree, FT type) {
    for (const TAppExportFieldItem& item : tree)
        if (item.Type == type)
            return &item;
    return nullptr;
}

// Keeps the order of the children and adds " (off)" to unchecked ones, so one comparison covers
// labels, order and marks.
QStringList ChildLabels(const TAppExportFieldItem& item) {
    QStringList labels;
    for (const TAppExportFieldChild& child : item.Children)
        labels << child.Label + (child.Checked ? u""_s : u" (off)"_s);
    return labels;
}

/// The sample, optionally with one more record that uses etymology, lexical functions and notes.
class ExportFieldTreeTest : public ::testing::Test {
protected:
    // May be called again in the same test: it takes a fresh copy and loads the dictionary anew. A
    // failed assertion here leaves only this method, not the test that called it.
    void Load(bool withExtraRecord) {
        FCopy = CopySampleLexicon();
        ASSERT_TRUE(FCopy->IsComplete());
        if (withExtraRecord) {
            // Declared inside the block, so the file is closed and its data written before the
            // dictionary is loaded from it. The text begins with a line break in case the sample
            // does not end with one.
            QFile db(FCopy->Path(u"sample.db"_s));
            ASSERT_TRUE(db.open(QIODevice::Append));
            db.write("\r\n\\lx zuzu\r\n\\ps n\r\n\\ge bird\r\n\\et *tutu\r\n\\lf Syn = kiki\r\n"
                     "\\lf Ant = mama\r\n\\nt Heard once.\r\n");
        }
        LoadThroughThread(FDict, FCopy->Path(u"sample.db"_s));
        ASSERT_FALSE(FDict.Errors().HasFatalError());
    }

    std::unique_ptr<TLexiconCopy> FCopy;
    TWdDictionary FDict;
    TWdDocumentWriterSettings FSettings;
};
} // namespace

TEST_F(ExportFieldTreeTest, ABackslashLexiconOffersOnlyWhatItsMarkersAndLabelsHold) {
    Load(false);
    // The sample has no data for the types listed below, so they must be missing from the tree,
    // not just unchecked.
    const TAppExportFieldTree plain = BuildExportFieldTree(FDict, FSettings, u"en"_s);
    for (const FT never : {FT::wdFileField, FT::wdPartOfSpeech, FT::wdEtymology, FT::wdLexFunction,
                           FT::wdNotes, FT::wdParadigm, FT::wdCustomField, FT::wdScientificName})
        EXPECT_EQ(FindItem(plain, never), nullptr) << int(never);
    ASSERT_NE(FindItem(plain, FT::wdGloss), nullptr);
    EXPECT_TRUE(FindItem(plain, FT::wdGloss)->Checked) << "a fresh user exports every field";

    Load(true);
    const TAppExportFieldTree tree = BuildExportFieldTree(FDict, FSettings, u"en"_s);
    ASSERT_NE(FindItem(tree, FT::wdEtymology), nullptr);
    ASSERT_NE(FindItem(tree, FT::wdLexFunction), nullptr);
    ASSERT_NE(FindItem(tree, FT::wdNotes), nullptr);
    // The record has `Syn` before `Ant`, so the labels are sorted and do not follow the file.
    EXPECT_EQ(ChildLabels(*FindItem(tree, FT::wdLexFunction)), (QStringList{u"Ant"_s, u"Syn"_s}));
    EXPECT_EQ(FindItem(tree, FT::wdNotes)->Children.size(), 1u);
    // Etymology is offered as a field without labels to choose from, while the one note gives one
    // child.
    EXPECT_TRUE(FindItem(tree, FT::wdEtymology)->Children.empty());
}

TEST_F(ExportFieldTreeTest, ChildrenChooseTheLabelsAndAnUncheckedParentExportsNone) {
    Load(true);
    FSettings.SetDisplayMode(TWdDisplayMode::dmExportToDocLexicon);
    TAppExportFieldTree tree = BuildExportFieldTree(FDict, FSettings, u"en"_s);
    // The cast is sound because `tree` itself is not const; `FindItem` only returns it that way.
    // Both pointers stay valid, since `tree` is not built again in this test.
    auto* lexFns = const_cast<TAppExportFieldItem*>(FindItem(tree, FT::wdLexFunction));
    auto* notes = const_cast<TAppExportFieldItem*>(FindItem(tree, FT::wdNotes));
    ASSERT_TRUE(lexFns && notes);
    lexFns->Children[0].Checked = false; // Ant
    ApplyExportFieldTree(tree, FSettings);
    EXPECT_FALSE(FSettings.ExportLexFnsAll());
    // With one label off, the settings change from "all" to a list of those still checked. Notes
    // were not touched and stay at "all".
    EXPECT_EQ(FSettings.ExportLexFns(), QStringList{u"Syn"_s});
    EXPECT_FALSE(FSettings.IsLexFnExported(u"Ant"_s));
    EXPECT_TRUE(FSettings.IsLexFnExported(u"Syn"_s));
    EXPECT_TRUE(FSettings.ExportNotesAll());

    // The choice comes back when the page is shown again.
    const TAppExportFieldTree again = BuildExportFieldTree(FDict, FSettings, u"en"_s);
    EXPECT_EQ(ChildLabels(*FindItem(again, FT::wdLexFunction)), (QStringList{u"Ant (off)"_s, u"Syn"_s}));

    notes->Checked = false;
    // Applies the same tree once more, now with the parent off. Its child is still checked, yet
    // neither "all" nor a list may remain, so that no note is exported.
    ApplyExportFieldTree(tree, FSettings);
    EXPECT_FALSE(FSettings.ExportDisplayItems().Contains(FT::wdNotes));
    EXPECT_FALSE(FSettings.ExportNotesAll());
    EXPECT_TRUE(FSettings.ExportNotes().isEmpty());
    const TAppExportFieldTree off = BuildExportFieldTree(FDict, FSettings, u"en"_s);
    EXPECT_FALSE(FindItem(off, FT::wdNotes)->Checked);
    EXPECT_TRUE(FindItem(off, FT::wdGloss)->Checked);
}

TEST_F(ExportFieldTreeTest, ThePageDisablesTheLabelsOfAnUncheckedParent) {
    Load(true);
    TAppExportWizard wizard(nullptr, FDict, FSettings);
    wizard.show();
    // The limit of five steps ends the walk if a page refuses to be left; the assertion after it
    // then reports the page reached.
    for (int steps = 0; steps < 5 && wizard.currentId() != int(TAppExportPage::ExportFields); ++steps)
        wizard.next();
    ASSERT_EQ(wizard.currentId(), int(TAppExportPage::ExportFields));
    QTreeWidget* fields = wizard.Page<TAppExportFieldsPage>(TAppExportPage::ExportFields)->Fields();
    QTreeWidgetItem* lexFns = nullptr;
    // Finds the item by the field type kept in its user data, not by its text, which depends on
    // the language.
    for (int i = 0; i < fields->topLevelItemCount(); ++i)
        if (fields->topLevelItem(i)->data(0, Qt::UserRole).toInt() == int(FT::wdLexFunction))
            lexFns = fields->topLevelItem(i);
    ASSERT_NE(lexFns, nullptr);
    ASSERT_EQ(lexFns->childCount(), 2);
    lexFns->child(1)->setCheckState(0, Qt::Unchecked); // Syn
    lexFns->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(lexFns->child(0)->isDisabled());
    // Switching the parent off and on again must only lock and unlock the children. `Syn` was
    // unchecked before, so it has to be unchecked still.
    lexFns->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(lexFns->child(0)->isDisabled());
    EXPECT_EQ(lexFns->child(1)->checkState(0), Qt::Unchecked) << "a label keeps its own mark";
    // Leaving the page is what writes the marks to the settings.
    wizard.next();
    EXPECT_EQ(FSettings.ExportLexFns(), QStringList{u"Ant"_s});
    EXPECT_FALSE(FSettings.ExportLexFnsAll());
}

TEST_F(ExportFieldTreeTest, UnderAChineseInterfaceTheWizardStaysEnglishAndTranslationComesBack) {
    Load(false);
    QTemporaryDir data;
    // Each catalogue puts its own language code in the translation, so the text shown tells which
    // one was used, or that none was.
    for (const char* code : {"fr", "zh-CHS"}) {
        const QString file = data.filePath(u"locale/%1/LC_MESSAGES/glossmere.mo"_s.arg(QLatin1String(code)));
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(WriteAllBytes(file, MakeMoCatalog({{"Export Fields", QByteArray("Fields in ") + code},
                                                       {"Gloss", QByteArray("Gloss in ") + code}})));
    }
    TLingDataModule module(nullptr, data.path());
    TAppCatalogueTranslator translator(module);
    QApplication::installTranslator(&translator);
    const struct {
        const char* language;
        // Under French the title is translated; under Chinese the English source text is expected.
        QString title;
    } cases[] = {{"fr", u"Fields in fr"_s}, {"zh-CHS", u"Export Fields"_s}};
    for (const auto& c : cases) {
        ASSERT_TRUE(module.SetIntLang(QString::fromLatin1(c.language)));
        {
            // Lives in a block of its own because translation has to be on again as soon as the
            // wizard is destroyed, which the lines after the block check.
            TAppExportWizard wizard(nullptr, FDict, FSettings, nullptr, &module);
            EXPECT_EQ(wizard.page(int(TAppExportPage::ExportFields))->title(), c.title) << c.language;
            EXPECT_EQ(module.TranslationEnabled(), QByteArray(c.language) == "fr") << c.language;
        }
        EXPECT_TRUE(module.TranslationEnabled()) << c.language;
        EXPECT_EQ(QApplication::translate("TAppExportFieldsPage", "Export Fields"),
                  u"Fields in "_s + QString::fromLatin1(c.language));
    }
    // The application outlives this test and does not own the translator, so it is taken out
    // before the local object goes.
    QApplication::removeTranslator(&translator);
}
