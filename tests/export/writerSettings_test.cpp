/*
 * Checks what the export settings work out for themselves: proposed file names, which grouped
 * fields an export includes, the languages in use, the list of field items and the joining of
 * paths. The fixture installs a memory store and a translator with fixed answers, then makes the
 * settings object and two named writing systems. Each file name comes from the display mode,
 * document type, interface language and lexicon name, so those are set before an Initialise call.
 */
#include "platform/platServicesU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemsU.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using enum TWdDisplayMode;

namespace {
// Catalogue entries for French and Simplified Chinese.
class TTestTranslator : public TWdTranslator {
public:
    // Matches locale and text exactly and returns anything else unchanged, so an English pattern
    // serves as its own translation.
    QString Translate(const QString& locale, const QString& text) const override {
        if (locale == "fr"_L1 && text == "%s Lexicon"_L1)
            return u"Lexique %s"_s;
        if (locale == "fr"_L1 && text == "%s - Index (%s)"_L1)
            return u"Index %s (%s)"_s;
        // Answers any text in this locale, so a proposed name that used the Chinese interface
        // language would show it at once.
        if (locale == "zh-CHS"_L1)
            return u"词典 %s"_s;
        return text;
    }
};

class WriterSettingsTest : public testing::Test {
protected:
    WriterSettingsTest() : FScoped(Services()) {
        // Need not exist: the folder is just text to these tests, which build names and create no
        // files.
        FSettings->SetDocExportDir(u"/home/user/Docs"_s);
        Name(FLexicon, u"Tamelu"_s, u"Tamélou"_s, u"塔梅卢语"_s);
        Name(FEnglish, u"English"_s, u"Anglais"_s, u"英语"_s);
    }

    static void Name(TWdWritingSystem* ws, const QString& en, const QString& fr, const QString& zh) {
        ws->DisplayNames().Add(u"en"_s, en);
        ws->DisplayNames().Add(u"fr"_s, fr);
        ws->DisplayNames().Add(u"zh-CHS"_s, zh);
        ws->DisplayNames().Add(u"zh-CHT"_s, zh);
    }
    TPlServices Services() {
        TPlServices services;
        services.SettingsStore = &FStore;
        return services;
    }

    TPlMemorySettingsStore FStore;
    // Stands between FStore, which it points to, and FSettings, which reads the store as it is
    // made. Moving it below FSettings would let the settings load before the test store is in
    // place.
    TPlScopedServices FScoped;
    TTestTranslator FTranslator;
    TWdScopedTranslator FScopedTranslator{&FTranslator};
    TWdWritingSystems FWritingSystems;
    TWdWritingSystem* FLexicon = FWritingSystems.Add();
    TWdWritingSystem* FEnglish = FWritingSystems.Add();
    std::unique_ptr<TWdDocumentWriterSettings> FSettings = std::make_unique<TWdDocumentWriterSettings>();
};
} // namespace

// The mode picks the name pattern and the type the extension. Kova XML adds no extension here, and
// the index pattern takes the index language as its second name.
TEST_F(WriterSettingsTest, ProposedDocumentNamesByModeAndType) {
    const struct {
        TWdDisplayMode mode;
        TWdDocType type;
        const char* interfaceLang;
        const char* expected;
    } cases[] = {
        {dmExportToDocLexicon, TWdDocType::dtRTF, "en", "/home/user/Docs/Tamelu Lexicon.rtf"},
        {dmExportToDocClassified, TWdDocType::dtOfficeOpenXml, "en",
         "/home/user/Docs/Tamelu - Categories.docx"},
        {dmExportToDocIndex, TWdDocType::dtOpenOffice, "en", "/home/user/Docs/Tamelu - Index (English).odt"},
        {dmExportToDocLexicon, TWdDocType::dtKovaXml, "en", "/home/user/Docs/Tamelu Lexicon"},
        {dmExportToDocLexicon, TWdDocType::dtRTF, "fr", "/home/user/Docs/Lexique Tamélou.rtf"},
        {dmExportToDocIndex, TWdDocType::dtRTF, "fr", "/home/user/Docs/Index Tamélou (Anglais).rtf"},
        // Chinese interfaces propose English names from English patterns.
        {dmExportToDocLexicon, TWdDocType::dtRTF, "zh-CHS", "/home/user/Docs/Tamelu Lexicon.rtf"},
        {dmExportToDocIndex, TWdDocType::dtRTF, "zh-CHT", "/home/user/Docs/Tamelu - Index (English).rtf"},
    };
    FSettings->SetIndexLanguage(FEnglish);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        FSettings->SetDisplayMode(c.mode);
        FSettings->SetDocumentType(c.type);
        FSettings->InitialiseExportFilename(FLexicon, QString::fromLatin1(c.interfaceLang));
        EXPECT_EQ(FSettings->ExportFileName(), QString::fromUtf8(c.expected));
    }
}

// Characters that cannot stand in a file name become underscores one by one: the slash, the colon
// and both quotes of Tok/Pisin: "old" give Tok_Pisin_ _old_, with the space kept. The folder's own
// slash is not doubled.
TEST_F(WriterSettingsTest, ProposedNamesStayInTheDocumentFolder) {
    FLexicon->DisplayNames().Add(u"en"_s, u"Tok/Pisin: \"old\""_s);
    FSettings->SetDocExportDir(u"/home/user/Docs/"_s);
    FSettings->SetDisplayMode(dmExportToDocIndex);
    FSettings->SetDocumentType(TWdDocType::dtRTF);
    // No index language chosen: the name is still made, just without it.
    FSettings->InitialiseExportFilename(FLexicon);
    EXPECT_EQ(FSettings->ExportFileName(), u"/home/user/Docs/Tok_Pisin_ _old_ - Index ().rtf"_s);
    FSettings->InitialiseKovaFilename(FLexicon);
    EXPECT_EQ(FSettings->KovaFileName(), u"/home/user/Docs/Tok_Pisin_ _old_.kova"_s);
}

// The Kova name is the bare lexicon name without a translated pattern. Chinese again falls back to
// the English name.
TEST_F(WriterSettingsTest, ProposedKovaName) {
    FSettings->InitialiseKovaFilename(FLexicon, u"fr"_s);
    EXPECT_EQ(FSettings->KovaFileName(), u"/home/user/Docs/Tamélou.kova"_s);
    FSettings->InitialiseKovaFilename(FLexicon, u"zh-CHS"_s);
    EXPECT_EQ(FSettings->KovaFileName(), u"/home/user/Docs/Tamelu.kova"_s);
}

// Each group has its own All flag; its list decides when the flag is off. List entries are
// compared without regard to case.
TEST_F(WriterSettingsTest, GroupedFieldsExported) {
    TWdDocumentWriterSettings& s = *FSettings;
    s.SetExportLexFnsAll(false);
    s.SetExportParadigmsAll(false);
    s.SetExportNotesAll(false);
    s.SetExportCustomFieldsAll(false);
    s.ExportLexFns() << u"Synonym"_s;
    s.ExportParadigms() << u"Plural"_s;
    s.ExportNotes() << u"ng"_s;
    s.ExportCustomFields() << u"custom-entry-Origin"_s;

    s.SetDisplayMode(dmExportToDocLexicon);
    EXPECT_TRUE(s.IsLexFnExported(u"SYNONYM"_s));
    EXPECT_FALSE(s.IsLexFnExported(u"Antonym"_s));
    EXPECT_TRUE(s.IsParadigmExported(u"plural"_s));
    EXPECT_FALSE(s.IsParadigmExported(u"Dual"_s));
    EXPECT_TRUE(s.IsNoteExported(u"NG"_s));
    EXPECT_FALSE(s.IsNoteExported(u"nd"_s));
    EXPECT_TRUE(s.IsCustomFieldExported(u"Custom-Entry-origin"_s));
    EXPECT_FALSE(s.IsCustomFieldExported(u"custom-entry-Use"_s));

    s.SetExportNotesAll(true);
    EXPECT_TRUE(s.IsNoteExported(u"nd"_s));
    EXPECT_FALSE(s.IsLexFnExported(u"Antonym"_s));

    // The main window's own views show everything, whatever an export chose.
    for (const TWdDisplayMode mode : {dmInternalAlpha, dmInternalEntry, dmInternalCategory}) {
        // Notes are not asked about in this loop, as their All flag is already on and would give
        // true in any mode.
        s.SetDisplayMode(mode);
        EXPECT_TRUE(s.IsLexFnExported(u"Antonym"_s));
        EXPECT_TRUE(s.IsParadigmExported(u"Dual"_s));
        EXPECT_TRUE(s.IsCustomFieldExported(u"custom-entry-Use"_s));
    }
    s.SetDisplayMode(dmExportToWebPageFrameless);
    EXPECT_FALSE(s.IsParadigmExported(u"Dual"_s));
}

TEST_F(WriterSettingsTest, ClosingTheLexiconForgetsItsLanguages) {
    FSettings->Languages().Add(FEnglish);
    FSettings->SetIndexLanguage(FEnglish);
    FSettings->ClearLanguages();
    EXPECT_EQ(FSettings->Languages().Count(), 0);
    EXPECT_EQ(FSettings->IndexLanguage(), nullptr);
    // Listed, not owned: the lexicon's writing systems are still there.
    EXPECT_EQ(FWritingSystems.Count(), 2);
}

TEST(ExportFieldItemsTest, AddAppendsUncheckedItems) {
    TWdExportFieldItems items;
    TWdExportFieldItem* gloss = items.Add(TWdFieldType::wdGloss);
    gloss->Checked = true;
    TWdExportFieldItem* notes = items.Add(TWdFieldType::wdNotes);
    ASSERT_EQ(items.Count(), 2);
    // The pointer from the first Add still matches after the second, so adding does not move
    // earlier items.
    EXPECT_EQ(items.Items(0), gloss);
    EXPECT_EQ(items.Items(1)->DisplayItem, TWdFieldType::wdNotes);
    EXPECT_FALSE(notes->Checked);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
}

// A slash is added unless the folder already ends in a slash or backslash. An empty folder gives
// the bare name, not one at the root.
TEST(JoinPathTest, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(TWdDocumentWriterSettings::JoinPath(u"/a/b"_s, u"c.rtf"_s), u"/a/b/c.rtf"_s);
    EXPECT_EQ(TWdDocumentWriterSettings::JoinPath(u"/a/b/"_s, u"c.rtf"_s), u"/a/b/c.rtf"_s);
    EXPECT_EQ(TWdDocumentWriterSettings::JoinPath(u"C:\\Docs\\"_s, u"c.rtf"_s), u"C:\\Docs\\c.rtf"_s);
    EXPECT_EQ(TWdDocumentWriterSettings::JoinPath(QString(), u"c.rtf"_s), u"c.rtf"_s);
}
