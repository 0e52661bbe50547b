/*
 * These tests run the light scans, which read a lexicon's raw lines and its configured markers to
 * gather semantic domains, labels, used markers and media files. The first group works on lines
 * held in memory: text goes into a line list, a scan object is built over that list and the
 * settings, and a query returns the findings. The later groups go through a dictionary, which has
 * to find or load the database file first and then files results in its settings or usage lists.
 * The last test fixes the order in which media folders are searched.
 */
#include "core/dictCategoryU.h"
#include "core/dictDatabaseLinesU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictMarkersU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "document/dictLightScansU.h"
#include "style/dictOmitRulesU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
/// Lines and the default markers, as a lexicon without configuration has them.
class LightScansTest : public ::testing::Test {
protected:
    // The scans find fields through the configured markers, so the default set has to be in place
    // before a test asks anything.
    LightScansTest() {
        FSettings.FieldMarkers().AddDefaultMarkers(FSettings.GetLanguage(), FSettings.WritingSystems());
    }
    // Each call replaces the text in FLines. The returned object works on the fixture's own lines
    // and settings, so a setting changed afterwards still affects a scan made earlier.
    TWdLightScans Scans(QStringView text) {
        FLines.SetText(text);
        return TWdLightScans(FLines, FSettings);
    }

    TWdLexiconConfig FSettings;
    TWdDatabaseLines FLines;
};

// Paths are normalised before comparison, because the folder is passed once with a trailing slash
// and once without, and joined paths may differ in form while naming the same file.
QStringList CleanPaths(const QStringList& paths) {
    QStringList result;
    for (const QString& path : paths)
        result.append(QDir::cleanPath(path));
    return result;
}
} // namespace

TEST_F(LightScansTest, SemanticDomainsSplitAtCommasElseSemicolons) {
    // A comma anywhere in the field decides the separator: "4; 5" has none and gives "4" and "5",
    // while "7; 8, 9" splits only at the comma into "7; 8" and "9". The indented line "6.2"
    // continues its field and is joined with a space, and the empty \sd adds nothing.
    const TWdLightScans scans = Scans(u"\\lx a\n\\sd 1.1 Sky, 2.3\n\\lx b\n\\sd 4; 5\n\\sd 7; 8, 9\n"
                                      u"\\lx c\n\\sd 6.1\n  6.2\n\\sd\n\\SD 1.1 sky\n\\xv 3, 4\n");
    // "\SD" is the same marker in another case, so "1.1 sky" is a duplicate of "1.1 Sky".
    EXPECT_EQ(scans.SemanticDomainCodes(), (QStringList{"1.1 Sky", "2.3", "4", "5", "6.1 6.2", "7; 8", "9"}));
    // The scan object is deliberately not rebuilt: the enabled flag is consulted when the codes
    // are asked for.
    FSettings.FieldMarkers().GetMarkerFromSfmCode(QStringLiteral("sd"))->SetEnabled(false);
    EXPECT_EQ(scans.SemanticDomainCodes(), QStringList()) << "a disabled marker is no semantic domain";
}

TEST_F(LightScansTest, LabelsOfParadigmsAndLexicalFunctions) {
    TWdFieldUsageInfo usage;
    // Repeated labels are kept once and the empty \pdl gives none. "=odd" has no name before the
    // equals sign and is dropped. "Ant" counts here because the \lv line supplies its value in a
    // separate field.
    Scans(u"\\lx a\n\\pdl plural\n\\pdl plural\n\\lf Syn = big\n\\lf Ant\n\\lv small\n\\lf =odd\n\\pdl\n")
        .CollectLabels(usage);
    EXPECT_EQ(usage.UsedParadigms(), QStringList{"plural"});
    EXPECT_EQ(usage.UsedLexFns(), (QStringList{"Ant", "Syn"}));

    // A function without "=" names itself only when the lines give values in their own fields.
    FSettings.FieldMarkers()
        .Add(TWdMarkerType::sfmParadigmUserDefined, QStringLiteral("zpl"))
        ->SetFieldLabel(QStringLiteral("Plural"));
    // This text has no \lv line, so "Ant" is left out. A new usage object keeps the labels of the
    // first scan out of the comparison.
    TWdFieldUsageInfo noValues;
    Scans(u"\\lx a\n\\lf Syn = big\n\\lf Ant\n\\zpl dogs\n").CollectLabels(noValues);
    EXPECT_EQ(noValues.UsedLexFns(), QStringList{"Syn"});
    // A user-defined paradigm marker contributes its field label, "Plural", and not the field's
    // text, "dogs".
    EXPECT_EQ(noValues.UsedParadigms(), QStringList{"Plural"});
}

TEST_F(LightScansTest, DistributionTakesTheMediaThatExistOfRecordsNotOmitted) {
    QTemporaryDir dir;
    // The files are spread over differently named subfolders and the root, so the scan has to
    // search for bare names as well as follow a relative path.
    for (const char* file : {"images/bird.jpg", "Sounds/a.wav", "media/b.mp3", "docs/notes.pdf",
                             "files/plan.doc", "lion.png", "hidden.png", "tiger.png", "header.png"}) {
        QDir(dir.path()).mkpath(QFileInfo(QLatin1String(file)).path());
        WriteAllBytes(dir.filePath(QLatin1String(file)), "x");
    }
    // One rule matches a record by its headword, the other matches as soon as a \z field is
    // present.
    FSettings.OmitRules().Add(TWdRuleTestType::ltEquals, QStringLiteral("lx"), QStringLiteral("omitted"));
    FSettings.OmitRules().Add(TWdRuleTestType::ltExists, QStringLiteral("z"), QString());
    // header.png stands before the first \lx and so belongs to no record. In record b, lion.png
    // comes before \z and is kept, while hidden.png after it is dropped. tiger.png goes with its
    // omitted record, and missing.png and gone.wav have no file on disk. ".G.bird.JPG;5cm" loses
    // its prefix and size and is reported in the spelling of the file found.
    const TWdDistributionMedia media =
        Scans(u"\\_sh v3.0  400  QRV\n\\pc header.png\n"
              u"\\lx a\n\\pc .G.bird.JPG;5cm\n\\sf a.wav\n\\sfx\n\\ff docs\\notes.pdf\n\\fp "
              u"missing.png\n\\sf gone.wav\n"
              u"\\lx b\n\\sfx b.mp3\n\\ff plan.doc\n\\pc lion.png\n\\z secret\n\\pc hidden.png\n"
              u"\\lx omitted\n\\pc tiger.png\n")
            .MediaForDistribution(dir.path() + QLatin1Char('/'));
    const auto full = [&](const char* relative) {
        return QDir::cleanPath(dir.filePath(QLatin1String(relative)));
    };
    EXPECT_EQ(CleanPaths(media.Images), (QStringList{full("images/bird.jpg"), full("lion.png")}));
    EXPECT_EQ(CleanPaths(media.Sounds), (QStringList{full("Sounds/a.wav"), full("media/b.mp3")}));
    EXPECT_EQ(CleanPaths(media.AttachedFiles), (QStringList{full("docs/notes.pdf"), full("files/plan.doc")}));

    // FLines still holds the text from above, so only the missing markers can explain the empty
    // result.
    FSettings.FieldMarkers().Clear();
    const TWdDistributionMedia none = TWdLightScans(FLines, FSettings).MediaForDistribution(dir.path());
    EXPECT_TRUE(none.Images.isEmpty()) << "without a record marker there are no records";
}

TEST_F(LightScansTest, UsedMarkersInFirstSpellingAndAStableOrder) {
    // Only a backslash at the start of a line makes a marker, so \zz after "text" is not one. \GE
    // and \ge count as one marker under the first spelling, and sorting ignores case, which puts
    // "B" between "a" and "GE".
    FLines.SetText(u"\\_sh v3.0\n\\lx a\n\\GE one\n\\ge two\n\\Ps n\n\\a\n\\B x\ntext \\zz\n");
    EXPECT_EQ(TWdLightScans::UsedMarkers(FLines), (QStringList{"_sh", "a", "B", "GE", "lx", "Ps"}));
    EXPECT_TRUE(TWdLightScans::UsesMarker(FLines, QStringLiteral("ps")));
    EXPECT_FALSE(TWdLightScans::UsesMarker(FLines, QStringLiteral("zz")));

    // The list follows its lines however they change, also in place and to the same number of lines.
    TWdUsedMarkers used;
    EXPECT_EQ(used.Of(FLines).size(), 6);
    FLines.SetText(u"\\lx a\n\\xv b\n");
    EXPECT_EQ(used.Of(FLines), (QStringList{"lx", "xv"}));
    FLines.SetText(u"\\lx a\n\\xe b\n");
    EXPECT_TRUE(used.Contains(FLines, QStringLiteral("XE")));
    EXPECT_FALSE(used.Contains(FLines, QStringLiteral("xv")));
    FLines.Append(u"\\nt c");
    EXPECT_TRUE(used.Contains(FLines, QStringLiteral("nt")));
    FLines.Clear();
    EXPECT_TRUE(used.Of(FLines).isEmpty());
}

namespace {
/// A database in a temporary folder, named to a document that has not loaded it.
class TScanFolder {
public:
    // The file is only written and named here. Loading is left to the test, since several tests
    // check what happens before the lines are in memory.
    explicit TScanFolder(const QByteArray& database) {
        WriteAllBytes(Path(QStringLiteral("db.sfm")), database);
        Dict.SetDatabaseFileName(Path(QStringLiteral("db.sfm")));
    }
    QString Path(const QString& name) const { return FDir.filePath(name); }

    TWdDictionary Dict;

private:
    QTemporaryDir FDir;
};
} // namespace

TEST(DictionaryScansTest, ScansLoadTheLinesTheyNeedAndFileWhatTheyFind) {
    TScanFolder folder("\\lx a\r\n\\sd 1.1 Sky, 2.3\r\n\\pdl plural\r\n");
    folder.Dict.Settings().FieldMarkers().AddDefaultMarkers(folder.Dict.Language(),
                                                            folder.Dict.WritingSystems());
    // No load call comes before this: asking for the domains reads the file.
    EXPECT_EQ(folder.Dict.SemDomains(), (QStringList{"1.1 Sky", "2.3"}));
    ASSERT_TRUE(folder.Dict.ReadForCategories());
    EXPECT_EQ(folder.Dict.Settings().Categories().Count(), 2);
    ASSERT_TRUE(folder.Dict.ReadForLabels());
    EXPECT_EQ(folder.Dict.FieldUsageInfo().UsedParadigms(), QStringList{"plural"});

    // With no file to read, the label scan reports failure, while the domain query just returns an
    // empty list.
    TWdDictionary missing;
    missing.SetDatabaseFileName(folder.Path(QStringLiteral("missing.sfm")));
    EXPECT_FALSE(missing.ReadForLabels());
    EXPECT_TRUE(missing.SemDomains().isEmpty());
}

TEST(DictionaryScansTest, DistributeReadsTheConfigurationsOmitRules) {
    TScanFolder folder("\\lx a\r\n\\pc lion.png\r\n\\lx omitted\r\n\\pc tiger.png\r\n");
    WriteAllBytes(folder.Path(QStringLiteral("lion.png")), "x");
    WriteAllBytes(folder.Path(QStringLiteral("tiger.png")), "x");
    TWdLexiconConfig& settings = folder.Dict.Settings();
    settings.FieldMarkers().AddDefaultMarkers(folder.Dict.Language(), folder.Dict.WritingSystems());
    settings.OmitRules().Add(TWdRuleTestType::ltEquals, QStringLiteral("lx"), QStringLiteral("omitted"));
    QString error;
    // The markers and the omit rule exist only in this dictionary's memory until they are written
    // out. The second dictionary below can learn of them only from the configuration file.
    ASSERT_TRUE(folder.Dict.WriteConfigFile(QString(), false, &error)) << error.toStdString();

    TWdDictionary dict;
    dict.SetDatabaseFileName(folder.Path(QStringLiteral("db.sfm")));
    ASSERT_TRUE(dict.ReadForDistribute());
    // tiger.png does exist on disk, so its absence shows that the rule was read and applied.
    EXPECT_EQ(CleanPaths(dict.Images()),
              QStringList{QDir::cleanPath(folder.Path(QStringLiteral("lion.png")))});
    EXPECT_TRUE(dict.Sounds().isEmpty());
}

TEST(DictionaryMarkersUsedTest, MarkersComeFromTheLinesInMemoryOnly) {
    TScanFolder folder("\\lx ba\r\n\\ps n\r\n\\ge father\r\n");
    EXPECT_TRUE(folder.Dict.Markers().isEmpty()) << "the lines are not loaded yet";
    EXPECT_TRUE(folder.Dict.FileStrings().IsEmpty()) << "asking does not load them";
    ASSERT_TRUE(folder.Dict.LoadFileStrings());
    EXPECT_EQ(folder.Dict.Markers(), (QStringList{"ge", "lx", "ps"}));

    // Whatever replaces the lines, the markers follow.
    WriteAllBytes(folder.Path(QStringLiteral("db.sfm")), "\\lx ba\r\n\\xv n\r\n\\ge father\r\n");
    ASSERT_TRUE(folder.Dict.LoadFileStrings());
    EXPECT_TRUE(folder.Dict.IsSfmMarkerUsed(QStringLiteral("xv")));
    EXPECT_FALSE(folder.Dict.IsSfmMarkerUsed(QStringLiteral("ps")));
    // A UTF-8 file read in the system code page, then decoded again as UTF-8 once the lexicon says so.
    folder.Dict.SetFileText(u"\\lx b\n\\gÃ© x\n");
    EXPECT_EQ(folder.Dict.Markers(), (QStringList{"gÃ©", "lx"}));
    // The letter é is the two UTF-8 bytes C3 A9, which a single-byte reading shows as two
    // characters. Decoding merges them again, so the marker list has to be rebuilt although the
    // number of lines stays the same.
    folder.Dict.ConvertFileStringsFromUTF8();
    EXPECT_EQ(folder.Dict.Markers(), (QStringList{"gé", "lx"}));
    folder.Dict.Clear();
    EXPECT_TRUE(folder.Dict.Markers().isEmpty());
}

TEST(DictionaryMarkersUsedTest, FieldTypeIsUsedWhenItsMarkerIsInAnyLanguage) {
    TTestLexicon lexicon("\\lx ba\r\n\\ps n\r\n\\ge father\r\n");
    TWdDictionary& dict = lexicon.Load();
    EXPECT_TRUE(dict.IsMarkerUsed(TWdMarkerType::sfmPartOfSpeech));
    EXPECT_FALSE(dict.IsMarkerUsedInAnyLanguage(TWdMarkerType::sfmExample));
    EXPECT_TRUE(dict.IsMarkerUsedInAnyLanguage(TWdMarkerType::sfmGloss));
}

TEST(MediaPathsTest, CandidatesAreTriedInOrder) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("lexicon"));
    QDir().mkpath(db + QStringLiteral("/pictures"));
    QDir().mkpath(db + QStringLiteral("/images"));
    QDir().mkpath(dir.filePath(QStringLiteral("!Common")));
    WriteAllBytes(db + QStringLiteral("/pictures/cat.png"), "x");
    WriteAllBytes(dir.filePath(QStringLiteral("!Common/cat.png")), "x");
    // "!Common" beside the database folder comes before its "pictures" folder.
    EXPECT_EQ(GetFullImagePath(QStringLiteral("cat.png;2in"), db),
              dir.filePath(QStringLiteral("!Common/cat.png")));
    // With the file now in three places, "images" wins over "!Common", which in turn won over
    // "pictures". The folder in "old\cat.png" plays no part in the match.
    WriteAllBytes(db + QStringLiteral("/images/cat.png"), "x");
    EXPECT_EQ(GetFullImagePath(QStringLiteral("old\\cat.png"), db), db + QStringLiteral("/images/cat.png"));
    // Cutting off the size leaves no file name, so the result is empty. The sound look-up below
    // finds nothing either, although pictures of that name exist.
    EXPECT_EQ(GetFullImagePath(QStringLiteral(";5cm"), db), QString());
    EXPECT_EQ(GetFullSoundFilename(QStringLiteral("cat.png"), db), QString());
    // The leading ".G." and everything from the first semicolon are cut, but spaces inside the
    // name stay.
    EXPECT_EQ(PictureFileName(QStringLiteral(".G.a b.jpg;3cm;x")), QStringLiteral("a b.jpg"));
    EXPECT_EQ(MediaBareFileName(QStringLiteral("C:\\data/x\\y.wav")), QStringLiteral("y.wav"));
}
