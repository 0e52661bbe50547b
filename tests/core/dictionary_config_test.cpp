#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictDatabaseTypeU.h"
#include "style/dictFormatU.h"
#include "style/dictFormatsU.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QByteArray kDatabase =
    "\\_sh v3.0  400  QRV\r\n\r\n\\lex aba\r\n\\ge father\r\n\r\n\\lex ika\r\n\\gn pere\r\n";

/// A database beside the field-data program's files: the Tamelu type renamed "QRV", its record marker
/// made "lex" so that it differs from the built-in one.
class TFieldkeepFolder {
public:
    TFieldkeepFolder() {
        QByteArray typ = ReadAllBytes(TestDataPath(QStringLiteral("fieldkeep/tamelu.typ")));
        typ.replace("\\+DatabaseType MDF Tamelu", "\\+DatabaseType QRV");
        typ.replace("\\mkrRecord lx\r\n", "\\mkrRecord lex\r\n");
        typ.replace("\\+mkr lx\r\n", "\\+mkr lex\r\n");
        WriteAllBytes(Path(QStringLiteral("qrv.typ")), typ);
        for (const char* lng : {"Tamelu.lng", "national.LNG", "English.lng"})
            WriteAllBytes(Path(QLatin1String(lng)),
                          ReadAllBytes(TestDataPath(QStringLiteral("fieldkeep/") + QLatin1String(lng))));
        WriteAllBytes(Path(QStringLiteral("db.sfm")), kDatabase);
        Dict.SetDatabaseFileName(Path(QStringLiteral("db.sfm")));
    }
    QString Path(const QString& name) const { return FDir.filePath(name); }

    TWdDictionary Dict;

private:
    QTemporaryDir FDir;
};
} // namespace

TEST(DictionaryConfigTest, DatabaseTypeComesFromTheHeaderUnlessTheSettingsNameAFile) {
    TFieldkeepFolder folder;
    folder.Dict.PrepareForFirstTimeConfig();
    EXPECT_EQ(folder.Dict.FileStrings().Count(), 7);
    EXPECT_EQ(QFileInfo(folder.Dict.DbTypeManager().TypFilename()).fileName(), QStringLiteral("qrv.typ"));
    EXPECT_EQ(folder.Dict.DbTypeManager().RecordMarker(), QStringLiteral("lex"));

    // A type file named in the settings wins over the header, also when given relative to the folder.
    WriteAllBytes(folder.Path(QStringLiteral("other.typ")), "\\+DatabaseType Other\r\n\\mkrRecord w\r\n");
    folder.Dict.DbTypeManager().Clear();
    folder.Dict.Settings().SetDbTypeFilename(QStringLiteral("other.typ"));
    folder.Dict.ReadDatabaseType();
    EXPECT_EQ(folder.Dict.DbTypeManager().RecordMarker(), QStringLiteral("w"));

    // A header naming a type no file has leaves the manager empty, but the language encodings are found.
    folder.Dict.DbTypeManager().Clear();
    folder.Dict.Settings().SetDbTypeFilename(QString());
    WriteAllBytes(folder.Path(QStringLiteral("db.sfm")), "\\_sh v3.0  400  Missing\r\n\\lex a\r\n");
    folder.Dict.SetFileText(QString());
    folder.Dict.ReadDatabaseType();
    EXPECT_FALSE(folder.Dict.DbTypeManager().IsInitialised());
    EXPECT_EQ(folder.Dict.DbTypeManager().LangEncodings().Count(), 3);
}

TEST(DictionaryConfigTest, RecordMarkerOfTheDatabaseTypeBecomesTheLexemeCode) {
    TFieldkeepFolder folder;
    folder.Dict.PrepareForFirstTimeConfig();
    folder.Dict.InitialiseMarkers();
    const TWdMarkers& markers = folder.Dict.Settings().FieldMarkers();
    EXPECT_EQ(markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme), QStringLiteral("lex"));
    EXPECT_EQ(markers.GetMarkerFromSfmCode(QStringLiteral("lex"))->MarkerType(), TWdMarkerType::sfmLexeme);
    EXPECT_NE(markers.GetSfmCodeFromMarkerType(TWdMarkerType::sfmPartOfSpeech), QString());
    EXPECT_TRUE(folder.Dict.IsSfmMarkerUsed(QStringLiteral("gn")));

    // Without a database type the built-in lexeme code stays.
    TWdDictionary plain;
    QTemporaryDir dir;
    WriteAllBytes(dir.filePath(QStringLiteral("db.sfm")), "\\lex a\r\n");
    plain.SetDatabaseFileName(dir.filePath(QStringLiteral("db.sfm")));
    plain.PrepareForFirstTimeConfig();
    plain.InitialiseMarkers();
    EXPECT_EQ(plain.Settings().FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme),
              QStringLiteral("lx"));
}

TEST(DictionaryConfigTest, OnlyDistinctiveFieldkeepFontsAreCarriedOver) {
    TFieldkeepFolder folder;
    TWdDictionary& dict = folder.Dict;
    dict.PrepareForFirstTimeConfig();
    TWdWritingSystem* english = dict.Settings().AddGlossLanguage(QStringLiteral("English"));
    TWdWritingSystem* french = dict.Settings().AddGlossLanguage(QStringLiteral("French"));
    dict.InitialiseMarkers();
    const int lexeme = int(TWdMarkerType::sfmLexeme);
    const int gloss = int(TWdMarkerType::sfmGloss);
    EXPECT_EQ(dict.GetTrunkettFontName(lexeme), QStringLiteral("Doulos SIL"));     // the marker's own font
    EXPECT_EQ(dict.GetTrunkettFontName(gloss, french), QStringLiteral("Gentium")); // its language's font
    EXPECT_EQ(dict.GetTrunkettFontName(gloss, english), QString());                // Arial is common
    EXPECT_EQ(dict.GetTrunkettFontName(int(TWdMarkerType::sfmBibliography)), QString()); // no such marker

    for (const char* common : {"Times New Roman", "Arial", "MS Sans Serif", "Courier New", "Georgia",
                               "Verdana", "Tahoma", "tahoma"})
        EXPECT_TRUE(TWdDictionary::IsCommonFontName(QLatin1String(common))) << common;
    for (const char* distinctive : {"Courier", "Doulos SIL", "Arial Unicode MS", ""})
        EXPECT_FALSE(TWdDictionary::IsCommonFontName(QLatin1String(distinctive))) << distinctive;

    // At first configuration the main language's formats take the distinctive font.
    dict.InitialiseFonts();
    TWdWritingSystem* main = dict.Settings().GetLanguage();
    EXPECT_EQ(main->GetDefaultFontName(), QStringLiteral("Doulos SIL"));
    EXPECT_TRUE(
        dict.Settings().Formats().GetFontNamesForWritingSystem(main).contains(QStringLiteral("Doulos SIL")));
    EXPECT_TRUE(dict.Settings().Formats().HasLanguage(french));
    EXPECT_TRUE(dict.Settings().Formats().HasFormat(TWdFormatType::ftPhoneticForm));
}

TEST(DictionaryConfigTest, FirstTimeCaseAndSortOrdersComeFromTheLanguageEncodings) {
    TFieldkeepFolder folder;
    TWdDictionary& dict = folder.Dict;
    dict.PrepareForFirstTimeConfig();
    TWdWritingSystem* english = dict.Settings().AddGlossLanguage(QStringLiteral("English"));
    dict.InitialiseMarkers();
    dict.LoadDefaultCaseAndSortOrders(true);
    TWdWritingSystem* main = dict.Settings().GetLanguage();
    // Tamelu.lng: "a b" plus one 8-bit letter, sorted "a A | b B | ...", "-" and "'" ignored.
    EXPECT_EQ(main->CaseInfo().LowerCase().mid(0, 2), (QStringList{"a", "b"}));
    EXPECT_EQ(main->Sorting().Ignore(), (QStringList{"-", "'"}));
    EXPECT_GT(main->Sorting().SortOrder().Count(), 1);
    // English has an encoding too, but blank lists still get the built-in English defaults.
    EXPECT_FALSE(english->CaseInfo().LowerCase().isEmpty());
}
