/*
 * Writes lexicon settings to configuration XML with TWdConfigFileWriter, reads them back with
 * TWdConfigFileParser and compares both the settings and the bytes. The fixture's Write returns
 * the raw file, Read clears the target, hands it to the parser with the database folder and then
 * executes it, and ReadText does the same for XML given in the test. The Fill functions build
 * settings rich enough for a full round trip; writing systems must come first, since formats and
 * markers refer to them. The remaining tests cover older files, faulty or missing ones, enciphered
 * ones and odd values.
 */
#include "core/dictCategoryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictConfigFileParserU.h"
#include "files/dictConfigFileWriterU.h"
#include "files/dictConfigNamesU.h"
#include "files/dictEncrypterU.h"
#include "style/dictFormatsU.h"
#include "style/dictOmitRulesU.h"
#include "testSupport.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using F = TWdFormatType;
using M = TWdMarkerType;
using P = TWdPermission;

/// A lexicon document in a temporary folder whose configuration is written and read back.
class ConfigFileTest : public ::testing::Test {
protected:
    // The database need not exist, but its name must be set: the folder is handed to the parser
    // and the file name appears in the header of written files.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FDictionary.SetDatabaseFileName(Path(QStringLiteral("Tamelu.db")));
    }

    QString Path(const QString& name) const { return QDir(FDir.path()).filePath(name); }

    /// Reads `file` into `settings` as the document does: cleared first, the database folder set.
    bool Read(const QString& file, TWdLexiconConfig& settings, QStringList* errors = nullptr,
              QString* title = nullptr) {
        // Without this a settings object used for a second read would keep values from the first.
        settings.Clear();
        TWdConfigFileParser parser(file);
        parser.SetSettings(&settings);
        // The parser completes bare file names with this folder, as the Early.typ case in the test
        // of odd values shows.
        parser.SetDatabasePath(FDictionary.DatabasePath());
        const bool result = parser.Execute(nullptr);
        // Copied on failure too, and assigned rather than appended, so a list used twice holds the
        // errors of the last read.
        if (errors)
            *errors = parser.Errors();
        if (title)
            *title = parser.ApplicationTitle();
        return result;
    }

    // Each call overwrites the same file, whose name turns up in the error text that the
    // malformed-file test expects. EXPECT is used because ASSERT cannot be placed in a function
    // that returns a value.
    bool ReadText(const QByteArray& xml, TWdLexiconConfig& settings, QStringList* errors = nullptr) {
        const QString file = Path(QStringLiteral("inline.wdConfig"));
        EXPECT_TRUE(WriteAllBytes(file, xml));
        return Read(file, settings, errors);
    }

    // Returns the bytes as they are on disk, so that tests can check the byte order mark and the
    // line ends. A failed write is recorded and the test goes on with whatever is there.
    QByteArray Write(const TWdDictionary& dictionary, const QString& name,
                     TWdConfigFileWriteMode mode = TWdConfigFileWriteMode::cfLocal) {
        const QString file = Path(name);
        QString error;
        EXPECT_TRUE(TWdConfigFileWriter(&dictionary).WriteFile(file, mode, &error)) << error.toStdString();
        return ReadAllBytes(file);
    }

    // Declared before FDictionary and so destroyed after it; the folder and all files written by
    // the test go with it.
    QTemporaryDir FDir;
    TWdDictionary FDictionary;
};

// Two writes a second apart differ in this attribute alone, so it is emptied before files are
// compared. The pattern stops at the next quote and leaves the rest of the line as it is.
QByteArray WithoutDate(QByteArray bytes) {
    return QString::fromUtf8(bytes)
        .replace(QRegularExpression(QStringLiteral("dateModified=\"[^\"]*\"")),
                 QStringLiteral("dateModified=\"\""))
        .toUtf8();
}

QByteArray Inline(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<glossmereConfig>\n" + body +
           "\n</glossmereConfig>\n";
}

// A value equal to its default would come back even if the file never carried it, so settings
// added here should differ from their defaults. The ampersand and angle brackets in the names
// check escaping.
void FillWritingSystems(TWdLexiconConfig& settings) {
    TWdWritingSystem* main = settings.GetLanguage();
    main->DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Tamelu & Co <north>"));
    main->DisplayNames().Add(QStringLiteral("fr"), QStringLiteral("Tamélou"));
    main->Abbreviations().Add(QStringLiteral("en"), QStringLiteral("Tml"));
    main->SetCode(QStringLiteral("tml"));
    main->SetMarkerChar(QStringLiteral("v"));
    main->CaseInfo().Load(QStringLiteral("a b ng |"), QStringLiteral("A B Ng"),
                          QStringLiteral("A a|B b|Ng ng NG"));
    main->Sorting().LoadSortOrder(QStringLiteral("a A|b B|ng Ng U+0020x"));
    main->Sorting().LoadIgnoreChars(QStringLiteral("- ="));
    main->Sorting().SetIgnoreSpaces(true);
    main->LoadAlphabet(QStringLiteral("a b ng"));
    main->SetAlphabetVisible(false);
    main->AlphaButtons().LoadAlphabet(QStringLiteral("a b"));
    main->AlphaButtons().Width = 30;
    main->AlphaButtons().Visible = false;
    main->SpCharButtons().LoadAlphabet(QStringLiteral("ŋ ɛ"));
    main->SpCharButtons().Height = 21;
    main->SetAlphaSelect(TLingAlphaSelect::asLexicalCitationForm);
    main->SetTextDirection(Qt::RightToLeft);
    main->SetKeyboardId(0x0409);
    main->SetKeymanKeyboardName(QStringLiteral("Tamelu Keys"));
    main->SetDefaultFontName(QStringLiteral("Charis SIL"));
    // The folder part matters: a local file keeps it, while a distributed copy keeps just
    // legacy.tec.
    main->SetRecodexMappingFilename(QStringLiteral("Maps\\legacy.tec"));

    TWdWritingSystem* alt = settings.AddAltLanguage(QStringLiteral("Tamelu Latin"));
    alt->SetCode(QStringLiteral("tml-Latn"));
    alt->SetEnabled(false);
    alt->Sorting().SetSortingStyle(TMzWritingSystemSortingStyle::ssIcuCustomRules);
    // Rule lines are decoded twice on reading; entity look-alikes must survive that.
    alt->Sorting().SetRules(
        {QStringLiteral("&a < b <<< \"c\""), QStringLiteral("&amp; &#233; stay > as written")});

    // Added before French and therefore the one that GetFirstGlossLanguage returns for the formats
    // and markers below.
    settings.AddGlossLanguage(QStringLiteral("English"))->SetCode(QStringLiteral("en"));
    TWdWritingSystem* french = settings.AddGlossLanguage(QStringLiteral("French"));
    french->SetCode(QStringLiteral("fr"));
    french->SetIsDisplayedWithLabel(true);
    french->SetIsIndexed(false);
    french->Sorting().SetSortingStyle(TMzWritingSystemSortingStyle::ssIcuLocale);
}

// Needs the gloss languages from FillWritingSystems. If the assertion fails it leaves this
// function alone, and the caller goes on with the formats unfilled.
void FillFormats(TWdLexiconConfig& settings) {
    TWdFormats& formats = settings.Formats();
    const TWdWritingSystems& languages = settings.WritingSystems();
    TWdFieldFormat* gloss = formats.GetFieldFormat(F::ftGloss, languages.GetFirstGlossLanguage());
    ASSERT_NE(gloss, nullptr);
    TMzFontStyleInfo& style = gloss->GetSingleEntryView()->Style();
    style.SetEffects(feAllCaps);
    style.SetLineHeight(14);
    style.SetCharset(2);
    style.SetColor(TMzColors::clMaroon);
    style.SetStyle(fsBold | fsUnderline);
    gloss->GetSingleEntryView()->Labels().Add(QStringLiteral("en"), QStringLiteral("Gloss & <meaning>"));
    gloss->SetLinkStyle(TWdFieldLinkStyle::flsGoogleLink);
    gloss->SetLabelStyle(TWdLabelStyle::flbDifferent);
    // Single-entry and multiple-entry views keep styles of their own, so the two get different
    // effects to show up any mix-up.
    gloss->GetMultipleEntryView()->Style().SetEffects(feSmallCaps);
    TWdFieldFormat* notes = formats.AddFieldFormat(F::ftNotes, QStringLiteral("grammar & use"));
    notes->GetSingleEntryView()->Style().SetAttributes(QStringLiteral("Times"), 9, fsItalic,
                                                       TMzColors::clTeal);
    TWdUserStyleFormat* xml = formats.AddUserStyleFormat(TWdUserStyleType::usXML, QStringLiteral("emph"));
    xml->SetDescription(QStringLiteral("Emphasis & <b>strong</b>"));
    xml->SetCanDelete(true);
}

// Builds a tree two levels deep and a last category without a domain name, so nesting and a
// missing code both pass through the file.
void FillCategories(TWdCategories& categories) {
    categories.SetVisible(false);
    TWdCategory* animals = categories.Add();
    animals->SetDomainName(QStringLiteral("é&1 \"x\""));
    // The &amp; is literal text in this name. It must come back as those five characters, so the
    // writer has to escape its ampersand again and the reader may decode it just once.
    animals->DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Animals &amp; plants & <trees>"));
    animals->DisplayNames().Add(QStringLiteral("fr"), QStringLiteral("Bêtes"));
    animals->Descriptions().Add(QStringLiteral("en"), QStringLiteral("Some <b>bold</b> &#233; text"));
    TWdCategory* birds = animals->Add();
    birds->SetDomainName(QStringLiteral("1.1"));
    birds->DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Birds"));
    categories.Add()->DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Without code"));
}

/// Settings that use every element the writer knows, already completed the way reading completes them.
void FillSettings(TWdLexiconConfig& settings, const QString& folder) {
    // Has to be first: FillFormats and the markers look up the main and gloss languages made here.
    FillWritingSystems(settings);
    FillFormats(settings);
    TWdWritingSystems& languages = settings.WritingSystems();
    TWdWritingSystem* main = settings.GetLanguage();
    settings.SetIsUtf8(true);
    settings.SetIsSortNeeded(true);
    settings.SetIsFromEndSort(true);
    settings.SetHasPartOfSpeechIndex(true);
    settings.SetPermission(P::wdPrint, false);
    settings.SetPermission(P::wdDistribute, false);
    settings.SetPhoneticStyle(2);
    settings.SetPhoneticBiDiMode(Qt::RightToLeft);
    settings.SetExampleRefStyle(-1);
    settings.SetRefAfterExample(true);
    settings.SetExampleGlossStyle(5);
    settings.SetPartOfSpeechCase(TWdCase::lcUpperCase);
    settings.SetDisplayItems(
        {TWdFieldType::wdExample, TWdFieldType::wdPhoneticForm, TWdFieldType::wdCategory});

    TWdMarkers& markers = settings.FieldMarkers();
    // One marker with two codes, given as a comma-separated text.
    markers.Add(M::sfmLexeme, QStringLiteral("lx, lxa"), main);
    markers.Add(M::sfmGloss, QStringLiteral("ge"), languages.GetFirstGlossLanguage());
    TWdMarker* paradigm = markers.Add(M::sfmParadigmUserDefined, QStringLiteral("pd&"), main);
    paradigm->SetFieldLabel(QStringLiteral("Plural & <dual>"));
    paradigm->SetEnabled(false);
    // Comes after the markers above so that the defaults fill in around them. Reading adds default
    // markers as well; without this call the copy would hold more markers than the original and
    // the comparison would fail.
    markers.AddDefaultMarkers(main, languages);

    // The trailing space after the first code is part of the line and must survive, as must the
    // backslashes and the characters that need escaping.
    settings.EditTemplate() = {QStringLiteral("\\lx "), QStringLiteral("\\ge <gloss> & more")};
    FillCategories(settings.Categories());
    settings.OmitRules().Add(TWdRuleTestType::ltContains, QStringLiteral("st"),
                             QStringLiteral("draft & <old>"));
    settings.OmitRules().Add(TWdRuleTestType::ltDoesNotExist, QStringLiteral("ge"), QString());

    const QString settingsDir = QDir(folder).filePath(QStringLiteral("settings"));
    settings.SetAboutLangDir(QStringLiteral("About"));
    settings.SetUserSettingsDir(settingsDir);
    // A full path here, but the file carries just the name Tamelu.typ; reading joins it to the
    // settings folder again.
    settings.SetDbTypeFilename(settingsDir + QStringLiteral("/Tamelu.typ"));
    settings.SetMttFilename(QStringLiteral("Tables\\tamelu.cct"));
    settings.HomePageSettings().ImageTopFilename = QStringLiteral("Pictures\\banner.jpg");
    settings.HomePageSettings().IsBottomImageDisplayed = false;

    for (int i = 0; i < languages.Count(); ++i) {
        // Must run before the sort orders are cleared below, because it fills blank ones and would
        // put back what the clearing removed.
        languages[i]->LoadDefaultCaseAndSortOrderIfBlank();
        // The file keeps a simple sort order only for the simple sorting style.
        if (languages[i]->Sorting().SortingStyle() != TMzWritingSystemSortingStyle::ssCustomSimple)
            languages[i]->Sorting().SortOrder().Clear();
    }
    // Adds the default user styles that reading would add, using the main font set earlier. Done
    // last, when the format for emph already exists.
    settings.Formats().InitialiseWithDefaultUserStyles(main->GetDefaultFontName());
}

} // namespace

// Proves the round trip twice: the file written from the copy must match the first one, and the
// settings must compare equal. Comparing files alone would miss a value that the writer drops both
// times.
TEST_F(ConfigFileTest, WriteReadWriteGivesTheSameFileAndSettings) {
    TWdLexiconConfig& original = FDictionary.Settings();
    original.Clear();
    FillSettings(original, FDir.path());
    // Format descriptions are written but read back only from the older user-style element; the default
    // user styles get theirs again from the defaults.
    EXPECT_TRUE(Write(FDictionary, QStringLiteral("described.wdConfig"))
                    .contains("   <description>Emphasis &amp; &lt;b&gt;strong&lt;/b&gt;</description>\r\n"));
    // Emptied because it would not come back, and the copy would then differ from the original.
    original.Formats().GetUserFormat(QStringLiteral("emph"))->SetDescription(QString());
    const QByteArray first = Write(FDictionary, QStringLiteral("first.wdConfig"));

    TWdDictionary copy;
    // The name stands in a header comment and sets the folder for relative names, so the two files
    // can match only if both dictionaries share it.
    copy.SetDatabaseFileName(FDictionary.DatabaseFileName());
    QStringList errors;
    QString title;
    ASSERT_TRUE(Read(Path(QStringLiteral("first.wdConfig")), copy.Settings(), &errors, &title))
        << errors.join(u'\n').toStdString();
    EXPECT_EQ(title, QStringLiteral("Tamelu & Co <north> - Glossmere"));
    const QByteArray second = Write(copy, QStringLiteral("second.wdConfig"));
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(WithoutDate(first).toStdString(), WithoutDate(second).toStdString());

    const TWdLexiconConfig& read = copy.Settings();
    // The counts must agree before the loop, which indexes both lists with the same number.
    ASSERT_EQ(read.WritingSystems().Count(), original.WritingSystems().Count());
    for (int i = 0; i < read.WritingSystems().Count(); ++i)
        EXPECT_TRUE(read.WritingSystems()[i]->Equals(*original.WritingSystems()[i]))
            << "writing system " << i;
    EXPECT_TRUE(read.FieldMarkers().Equals(original.FieldMarkers()));
    EXPECT_TRUE(read.Categories().Equals(original.Categories()));
    EXPECT_TRUE(read.OmitRules().Equals(original.OmitRules()));
    ASSERT_EQ(read.Formats().Count(), original.Formats().Count());
    for (int i = 0; i < read.Formats().Count(); ++i)
        EXPECT_TRUE(read.Formats()[i]->Equals(*original.Formats()[i]))
            << "format " << i << " " << FormatTypeName(original.Formats()[i]->FormatType()).toStdString();
    // Last on purpose of order: the comparisons above name the part that differs, this one catches
    // whatever they do not cover.
    EXPECT_TRUE(read.Equals(original));
}

TEST_F(ConfigFileTest, FileStartsWithTheFixedHeaderAndIsUtf8WithCrLf) {
    // XML does not allow two hyphens in a row inside a comment, so the header has to break them up
    // as A- -B.
    FDictionary.Settings().GetLanguage()->DisplayNames().Add(QStringLiteral("en"), QStringLiteral("A--B"));
    const QByteArray bytes = Write(FDictionary, QStringLiteral("header.wdConfig"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n\r\n"));
    // Skips the three bytes of the byte order mark. Element 0 is then the XML declaration, 1 the
    // blank line, 2 to 5 the comments and 7 the root element.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[2], QStringLiteral("<!-- Glossmere Configuration File -->"));
    EXPECT_EQ(lines[3], QStringLiteral("<!-- Language: A- -B -->"));
    EXPECT_EQ(lines[4], QStringLiteral("<!-- Database: Tamelu.db -->"));
    // Nothing has set a change date in this dictionary, so the value between the two spaces is
    // empty.
    EXPECT_EQ(lines[5], QStringLiteral("<!-- Last Changed:  -->"));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("<glossmereConfig version=\"") +
                                    TWdConfigFileWriter::ProgramVersion() +
                                    QStringLiteral("\" dateModified=\"")));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("dateModified=\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\">$"))
            .match(lines[7])
            .hasMatch());
    // A blank line with proper ends reads CR LF CR LF, so two line feeds side by side would mean
    // one without its CR.
    EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
}

TEST_F(ConfigFileTest, LocalAndDistributedCopiesNameFilesDifferently) {
    TWdLexiconConfig& settings = FDictionary.Settings();
    settings.Clear();
    FillSettings(settings, FDir.path());
    // The folder is relative to the database folder and has to exist for the distributed copy to
    // name it.
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("About")));
    const QString local = QString::fromUtf8(Write(FDictionary, QStringLiteral("local.wdConfig")));
    const QString distributed = QString::fromUtf8(
        Write(FDictionary, QStringLiteral("dist.wdConfig"), TWdConfigFileWriteMode::cfDistribute));
    const QString settingsDir = QDir(FDir.path()).filePath(QStringLiteral("settings"));
    // A distributed copy drops the settings folder and cuts the mapping, table and picture paths
    // to their file names. The database type file is written without its folder in both modes.
    const struct {
        QString Local;
        QString Distributed;
    } cases[] = {
        {" <aboutDir>About</aboutDir>", " <aboutDir>About</aboutDir>"},
        {" <settingsDir>" + settingsDir + "</settingsDir>", " <settingsDir></settingsDir>"},
        {" <databaseTypeFilename>Tamelu.typ</databaseTypeFilename>",
         " <databaseTypeFilename>Tamelu.typ</databaseTypeFilename>"},
        {" <mttFilename>Tables\\tamelu.cct</mttFilename>", " <mttFilename>tamelu.cct</mttFilename>"},
        {"    <RecodexMappingFilename>Maps\\legacy.tec</RecodexMappingFilename>",
         "    <RecodexMappingFilename>legacy.tec</RecodexMappingFilename>"},
        {"  <topImage display=\"true\">Pictures\\banner.jpg</topImage>",
         "  <topImage display=\"true\">banner.jpg</topImage>"},
        {"  <bottomImage display=\"false\"></bottomImage>",
         "  <bottomImage display=\"false\"></bottomImage>"},
    };
    for (const auto& c : cases) {
        // The added line end pins the whole rest of the line, so a longer value or a missing
        // closing tag would not pass.
        EXPECT_TRUE(local.contains(c.Local + "\r\n")) << c.Local.toStdString();
        EXPECT_TRUE(distributed.contains(c.Distributed + "\r\n")) << c.Distributed.toStdString();
    }

    // Without the about folder a distributed copy names none; empty names are still written.
    QDir(FDir.path()).rmdir(QStringLiteral("About"));
    // An empty name shows another difference: the distributed copy writes an empty element, the
    // local file leaves the element out.
    settings.SetMttFilename(QString());
    const QString bare = QString::fromUtf8(
        Write(FDictionary, QStringLiteral("bare.wdConfig"), TWdConfigFileWriteMode::cfDistribute));
    EXPECT_TRUE(bare.contains(" <aboutDir></aboutDir>\r\n"));
    EXPECT_TRUE(bare.contains(" <mttFilename></mttFilename>\r\n"));
    EXPECT_FALSE(
        QString::fromUtf8(Write(FDictionary, QStringLiteral("local2.wdConfig"))).contains("<mttFilename>"));
}

TEST_F(ConfigFileTest, KovaLexiconWritesCustomFieldsInsteadOfMarkers) {
    // The source type decides which elements are written: for a Kova source, custom fields appear
    // and field markers, marker characters and omit rules do not.
    FDictionary.Source().SourceType = TWdDictionarySourceType::dstKova;
    TWdLexiconConfig& settings = FDictionary.Settings();
    TWdCustomFieldSetting* plant =
        settings.CustomFieldSettings().Add(QStringLiteral("custom-sense-plant_part"));
    plant->DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Plant & part"));
    plant->SetEnabled(false);
    // Set, like the omit rule below, so that its absence from the file is due to the source type
    // and not to an empty value.
    settings.GetLanguage()->SetMarkerChar(QStringLiteral("v"));
    settings.OmitRules().Add(TWdRuleTestType::ltExists, QStringLiteral("xx"), QString());
    const QString text = QString::fromUtf8(Write(FDictionary, QStringLiteral("kova.wdConfig")));
    EXPECT_TRUE(text.contains("  <field tag=\"custom-sense-plant_part\" enabled=\"false\">\r\n"
                              "   <displayNames>\r\n"
                              "    <form lang=\"en\">Plant &amp; part</form>\r\n"
                              "   </displayNames>\r\n"
                              "  </field>\r\n"));
    EXPECT_FALSE(text.contains("<fieldMarkers>"));
    EXPECT_FALSE(text.contains("<markerChar>"));
    EXPECT_FALSE(text.contains("<omitRules>"));

    // Read into fresh settings, so the field found afterwards can have come from nowhere but the
    // file.
    TWdLexiconConfig read;
    ASSERT_TRUE(Read(Path(QStringLiteral("kova.wdConfig")), read));
    const TWdCustomFieldSetting* field =
        read.CustomFieldSettings().Find(QStringLiteral("custom-sense-plant_part"));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->Enabled());
    EXPECT_EQ(field->DisplayNames().Count(), 0) << "captions come from the Kova file";
}

// Guards files in the earlier element layout, which the writer does not produce; the sample comes
// from the test data folder, while the database folder stays the temporary one.
TEST_F(ConfigFileTest, ReadsTheOlderElementForms) {
    TWdLexiconConfig settings;
    QStringList errors;
    QString title;
    ASSERT_TRUE(Read(TestDataPath(QStringLiteral("config/older.wdConfig")), settings, &errors, &title))
        << errors.join(u'\n').toStdString();
    const TWdWritingSystems& languages = settings.WritingSystems();
    const TWdFormats& formats = settings.Formats();
    TWdWritingSystem* main = settings.GetLanguage();
    EXPECT_EQ(title, QStringLiteral("Old Tamelu - Glossmere"));
    EXPECT_EQ(main->ISOLangCode(), QStringLiteral("tml"));
    EXPECT_EQ(main->MarkerChar(), QStringLiteral("v"));
    EXPECT_EQ(main->Sorting().SortOrder().Count(), 2);
    EXPECT_TRUE(settings.IsSortNeeded());
    EXPECT_TRUE(settings.IsFromEndSort());
    EXPECT_TRUE(settings.IsUtf8());

    const TWdFieldFormat* entryName = formats.GetFieldFormat(F::ftEntryName, main);
    ASSERT_NE(entryName, nullptr);
    const TWdFormatView* entrySingle = entryName->GetSingleEntryView();
    ASSERT_NE(entrySingle, nullptr);
    EXPECT_EQ(entrySingle->Style().FontName(), QStringLiteral("Doulos SIL"));
    EXPECT_EQ(entrySingle->Style().Size(), 14);
    EXPECT_EQ(entrySingle->Style().Style(), int(fsBold));
    EXPECT_EQ(entrySingle->Style().Color(), TMzColors::clNavy);
    // The multiple-entry view has a size of its own: 11 beside the 14 of the single-entry view.
    EXPECT_EQ(entryName->GetMultipleEntryView()->Style().Size(), 11);
    // Phonetic forms have one format for all writing systems.
    const TMzFontStyleInfo* phonetic =
        formats.GetFontInfo(F::ftPhoneticForm, {}, TWdFormatViewType::fvtMultiple, nullptr);
    ASSERT_NE(phonetic, nullptr);
    EXPECT_EQ(phonetic->FontName(), QStringLiteral("Andika"));

    ASSERT_EQ(languages.AlternativeLanguageCount(), 1);
    TWdWritingSystem* french = languages.GetFirstGlossLanguage();
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->DisplayNames().GetDisplayName(QStringLiteral("en")), QStringLiteral("French"));
    EXPECT_TRUE(french->IsDisplayedWithLabel());
    EXPECT_TRUE(french->IsIndexed());
    const TMzFontStyleInfo* gloss = formats.GetFontInfo(F::ftGloss, {}, TWdFormatViewType::fvtSingle, french);
    ASSERT_NE(gloss, nullptr);
    EXPECT_EQ(gloss->FontName(), QStringLiteral("Gentium"));
    EXPECT_EQ(gloss->Style(), int(fsItalic));

    // Lexical function formats are told apart by name as well as by type, so the lookup needs Syn.
    const TWdFieldFormat* synonym = formats.GetFieldFormat(F::ftLexicalFunction, QStringLiteral("Syn"), main);
    ASSERT_NE(synonym, nullptr);
    EXPECT_EQ(synonym->LinkStyle(), TWdFieldLinkStyle::flsEntryLink);
    EXPECT_EQ(synonym->GetSingleEntryView()->Labels().GetDisplayNameOrBlank(QStringLiteral("en")), "Syn");
    EXPECT_EQ(synonym->GetSingleEntryView()->Labels().GetDisplayNameOrBlank(QStringLiteral("fr")),
              "Synonyme & co");

    const TWdUserStyleFormat* emphasis = formats.GetUserFormat(QStringLiteral("emph"));
    ASSERT_NE(emphasis, nullptr);
    EXPECT_EQ(emphasis->StyleType(), TWdUserStyleType::usXML);
    EXPECT_TRUE(emphasis->CanDelete());
    EXPECT_EQ(emphasis->Description(), QStringLiteral("Emphasis & more"));
    EXPECT_EQ(emphasis->GetMultipleEntryView()->Style().FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(formats.GetFieldFormat(F::ftMorph, main)->LinkStyle(), TWdFieldLinkStyle::flsMorphologyLink);
    EXPECT_EQ(formats.GetFieldFormat(F::ftScientific)->LinkStyle(), TWdFieldLinkStyle::flsGoogleLink);

    // Named HTML entities, which these files carry undeclared, in an attribute and in text.
    ASSERT_EQ(settings.Categories().Count(), 1);
    const TWdCategory* cafe = settings.Categories().Items(0);
    // XML itself predefines just amp, lt, gt, quot and apos. Other names, such as those for
    // accented letters, must be known to the reader or the file would not parse.
    EXPECT_EQ(cafe->DomainName(), QStringLiteral("café"));
    EXPECT_EQ(cafe->DisplayNames().GetDisplayNameOrBlank(QStringLiteral("en")), QStringLiteral("Café & bar"));
    // The b tags are part of the text and are kept as characters, not taken as elements.
    EXPECT_EQ(cafe->Descriptions().GetDisplayNameOrBlank(QStringLiteral("en")),
              QStringLiteral("A <b>strong</b> drink"));
}

TEST_F(ConfigFileTest, MalformedFileFailsWithLineNumbersYetLeavesUsableSettings) {
    TWdLexiconConfig settings;
    QStringList errors;
    EXPECT_FALSE(ReadText(Inline(" <permissions>\n  <permission area=\"Edit\" allow=\"false\"/>\n <oops>\n"
                                 " </permissions>"),
                          settings, &errors));
    // One heading with the file name and one line for the fault. The size is asserted because both
    // entries are indexed next.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], QStringLiteral("Error reading configuration file \"inline.wdConfig\":"));
    // Compares no more than the start, so the column and the wording of the fault stay free to
    // change.
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("- line 6,"))) << errors[1].toStdString();
    // What came before the fault was read, and the defaults were completed.
    EXPECT_FALSE(settings.HasPermission(P::wdEdit));
    // The file names no writing systems, so the gloss language found here was filled in after the
    // failure.
    ASSERT_EQ(settings.WritingSystems().GetGlossLanguageCount(), 1);
    EXPECT_EQ(settings.WritingSystems().GetFirstGlossLanguage()->MarkerChar(), QStringLiteral("e"));
}

// A file that is not there counts as success without errors, unlike a malformed one, and leaves
// the defaults with editing permitted.
TEST_F(ConfigFileTest, MissingFileGivesTheDefaults) {
    TWdLexiconConfig settings;
    QStringList errors;
    EXPECT_TRUE(Read(Path(QStringLiteral("none.wdConfig")), settings, &errors));
    EXPECT_TRUE(errors.isEmpty());
    const TWdWritingSystem* english = settings.WritingSystems().GetFirstGlossLanguage();
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->DisplayNames().GetDisplayName(QStringLiteral("en")), QStringLiteral("English"));
    EXPECT_EQ(english->MarkerChar(), QStringLiteral("e"));
    EXPECT_GT(settings.FieldMarkers().Count(), 0);
    EXPECT_TRUE(settings.HasPermission(P::wdEdit));
}

TEST_F(ConfigFileTest, EncipheredConfigurationNeverGrantsChangeDistributeOrEdit) {
    const QString plain = Path(QStringLiteral("plain.wdConfig"));
    // Grants ChangeConfig openly and does not mention Distribute or Edit. All three must be denied
    // after reading, so the enciphered form overrides both an explicit grant and the default.
    ASSERT_TRUE(WriteAllBytes(plain, Inline(" <permissions>\n"
                                            "  <permission area=\"ChangeConfig\" allow=\"true\"/>\n"
                                            "  <permission area=\"Print\" allow=\"false\"/>\n"
                                            " </permissions>")));
    const QString enciphered = Path(QStringLiteral("Tamelu.wdConfigEnc"));
    ASSERT_TRUE(TWdEncrypter::Encrypt(plain, enciphered));
    TWdLexiconConfig settings;
    QStringList errors;
    ASSERT_TRUE(Read(enciphered, settings, &errors)) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(settings.HasPermission(P::wdChangeConfig));
    EXPECT_FALSE(settings.HasPermission(P::wdDistribute));
    EXPECT_FALSE(settings.HasPermission(P::wdEdit));
    EXPECT_FALSE(settings.HasPermission(P::wdPrint)) << "the file was read";
    // Not mentioned in the file and still granted: the denial covers the three named permissions,
    // not the rest.
    EXPECT_TRUE(settings.HasPermission(P::wdExportToWeb));

    // The plain file, read under the enciphered name, is nonsense to the parser.
    const QString wrong = Path(QStringLiteral("plain.enc"));
    // The content stays plain and just the name changes, which shows that the name decides whether
    // a file is deciphered.
    ASSERT_TRUE(QFile::copy(plain, wrong));
    EXPECT_FALSE(Read(wrong, settings, &errors));
    // Denied even though the read failed. Read cleared the settings first, so this is not left
    // over from the previous file.
    EXPECT_FALSE(settings.HasPermission(P::wdEdit));
}

// A marker may name its writing system by code: it is then that writing system's marker, not one that the
// defaults add beside it, and it keeps its settings through the next write.
TEST_F(ConfigFileTest, MarkerNamingItsWritingSystemByCodeIsThatWritingSystemsMarker) {
    // The dictionary's own settings are used because Write at the end takes a dictionary.
    TWdLexiconConfig& settings = FDictionary.Settings();
    ASSERT_TRUE(ReadText(Inline(" <writingSystems>\n"
                                "  <writingSystem id=\"en\" type=\"gloss\" enabled=\"true\">\n"
                                "   <displayNames><form lang=\"en\">English</form></displayNames>\n"
                                "   <markerChar>e</markerChar>\n"
                                "  </writingSystem>\n"
                                " </writingSystems>\n"
                                " <fieldMarkers>\n"
                                "  <fieldMarker type=\"Gloss\" lang=\"en\" enabled=\"false\" "
                                "label=\"meaning\">gl</fieldMarker>\n"
                                " </fieldMarkers>"),
                         settings));
    const TWdWritingSystem* english =
        settings.WritingSystems().GetLanguageFromName(QStringLiteral("English"));
    ASSERT_NE(english, nullptr);
    const TWdMarkers& markers = settings.FieldMarkers();
    int glossMarkers = 0;
    // Counts gloss markers under any name English goes by. A lookup by type alone would find the
    // first and miss a second one added beside it.
    for (int i = 0; i < markers.Count(); ++i)
        glossMarkers +=
            markers[i]->MarkerType() == M::sfmGloss && english->HasName(markers[i]->LanguageName());
    EXPECT_EQ(glossMarkers, 1);
    const TWdMarker* gloss = markers.FindMarkerOfType(M::sfmGloss, english);
    ASSERT_NE(gloss, nullptr);
    EXPECT_EQ(gloss->SfmCodes(), QStringList{QStringLiteral("gl")});
    EXPECT_FALSE(gloss->Enabled());
    EXPECT_EQ(gloss->FieldLabel(), QStringLiteral("meaning"));
    // The file gives gl as the code, so finding ge would mean that a gloss marker had been added
    // beside it.
    EXPECT_EQ(markers.GetMarkerFromSfmCode(QStringLiteral("ge")), nullptr);
    // The language is written as the code en again, not as the display name English.
    EXPECT_TRUE(Write(FDictionary, QStringLiteral("again.wdConfig"))
                    .contains("<fieldMarker type=\"Gloss\" lang=\"en\" enabled=\"false\" "
                              "label=\"meaning\">gl</fieldMarker>"));
}

// None of these values makes the read fail; each one is replaced or ignored by itself and the
// elements after it are still read.
TEST_F(ConfigFileTest, OddValuesFallBackToTheirDefaults) {
    TWdLexiconConfig settings;
    ASSERT_TRUE(ReadText(
        Inline(" <permission area=\"Fly\" allow=\"false\"/>\n"
               " <displayItem name=\"Unknown\" display=\"yes\"/>\n"
               " <fields><field tag=\"custom-x\"/></fields>\n"
               " <formatting><format type=\"category\"><view type=\"single\"><font>\n"
               "  <trait name=\"all-caps\" value=\"true\"/><trait name=\"small-caps\" value=\"1\"/>\n"
               "  <size>big</size><color>Fuchsia</color>\n"
               " </font></view></format></formatting>\n"
               " <fieldFormatting><fieldFormat area=\"PHONETIC\" style=\"x\" dir=\" rtl \"/>"
               "</fieldFormatting>\n"
               " <databaseTypeFilename>Early.typ</databaseTypeFilename>\n"
               " <settingsDir>/elsewhere</settingsDir>\n"
               " <omitRule test=\"NOT-EMPTY\"><marker>ge</marker></omitRule>\n"
               " <omitRule test=\"sometimes\"><marker>xx</marker></omitRule>"),
        settings));
    // The unknown area Fly is taken as ChangeConfig, so its denial lands on that permission.
    EXPECT_FALSE(settings.HasPermission(P::wdChangeConfig));
    EXPECT_TRUE(settings.DisplayItems().Contains(TWdFieldType::wdGloss));
    ASSERT_NE(settings.CustomFieldSettings().Find(QStringLiteral("custom-x")), nullptr);
    // The field element has no enabled attribute, and that reads as disabled.
    EXPECT_FALSE(settings.CustomFieldSettings().Find(QStringLiteral("custom-x"))->Enabled());
    const TMzFontStyleInfo* category =
        settings.Formats().GetFontInfo(F::ftCategory, {}, TWdFormatViewType::fvtSingle, nullptr);
    ASSERT_NE(category, nullptr);
    // All-caps and small-caps are not combined: the later trait remains. Its value 1 counts as
    // true.
    EXPECT_EQ(category->Effects(), int(feSmallCaps));
    // The size big is not a number and the colour gives no match, so 10 points and black remain.
    EXPECT_EQ(category->Size(), 10);
    EXPECT_EQ(category->Color(), TMzColors::clBlack);
    // The style x is not a number and gives 3. The direction still counts although it has spaces
    // around it, and the area name although it is in capitals.
    EXPECT_EQ(settings.PhoneticStyle(), 3);
    EXPECT_EQ(settings.PhoneticBiDiMode(), Qt::RightToLeft);
    // The type file is named before settingsDir in this text, so it is joined to the database
    // folder, and the later element does not move it.
    EXPECT_EQ(settings.DbTypeFilename(), FDictionary.DatabasePath() + QStringLiteral("Early.typ"));
    ASSERT_EQ(settings.OmitRules().Count(), 2);
    // Test names are matched without regard to case. An unknown one turns into ltExists, so the
    // rule is kept with its marker and not dropped.
    EXPECT_EQ(settings.OmitRules().Item(0)->TestType(), TWdRuleTestType::ltIsNotEmpty);
    EXPECT_EQ(settings.OmitRules().Item(1)->TestType(), TWdRuleTestType::ltExists);
    EXPECT_EQ(settings.OmitRules().Item(1)->Marker(), QStringLiteral("xx"));
}
