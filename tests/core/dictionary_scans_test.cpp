/*
 * Scans small databases for semantic domains, for the labels of paradigms and lexical functions,
 * and for the media files to hand out with a dictionary. A helper class writes each database into
 * a temporary folder and configures the markers in memory, and the scans then read the file. The
 * media scan runs on a second dictionary, which gets its omit rules from a configuration file
 * saved by the first. The last test calls the path look-ups directly and checks which folder wins.
 */
#include "core/dictCategoryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictMarkersU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "style/dictOmitRulesU.h"
#include "testSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
/// A database in a temporary folder with the default markers configured in memory.
class TScanFolder {
public:
    // The file is written and named before the markers are set up. No configuration file is saved
    // here, so a test that loads a second dictionary with the same settings must write one first.
    explicit TScanFolder(const QByteArray& database) {
        WriteAllBytes(Path(QStringLiteral("db.sfm")), database);
        Dict.SetDatabaseFileName(Path(QStringLiteral("db.sfm")));
        Dict.PrepareForFirstTimeConfig();
        Dict.InitialiseMarkers();
    }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    // Creates the folder first, since writing a file does not create its path. A name without a
    // folder gives the path ".", which already exists.
    void Touch(const QString& relative) {
        QDir(FDir.path()).mkpath(QFileInfo(relative).path());
        WriteAllBytes(Path(relative), "x");
    }

    TWdDictionary Dict;

private:
    QTemporaryDir FDir;
};
} // namespace

TEST(DictionaryScansTest, SemanticDomainsSplitAtCommasElseSemicolons) {
    // "7; 8, 9" holds a comma, so it splits there into "7; 8" and "9", while "4; 5" has none and
    // splits at the semicolon. The continuation line joins its field with one space, giving "6.1
    // 6.2". The empty \sd adds nothing, and the commas in \xv are not looked at.
    TScanFolder folder("\\lx a\r\n\\sd 1.1 Sky, 2.3\r\n\\lx b\r\n\\sd 4; 5\r\n\\sd 7; 8, 9\r\n"
                       "\\lx c\r\n\\sd 6.1\r\n  6.2\r\n\\sd\r\n\\SD 1.1 sky\r\n\\xv 3, 4\r\n");
    // "\SD" is the same marker in another case, so "1.1 sky" is a duplicate of "1.1 Sky".
    EXPECT_EQ(folder.Dict.SemDomains(), (QStringList{"1.1 Sky", "2.3", "4", "5", "6.1 6.2", "7; 8", "9"}));
    ASSERT_TRUE(folder.Dict.ReadForCategories());
    EXPECT_EQ(folder.Dict.Settings().Categories().Count(), 7);
}

TEST(DictionaryScansTest, LabelsOfParadigmsAndLexicalFunctions) {
    // The repeated "plural" counts once, and the empty \pdl and the nameless "=odd" not at all.
    // The \lv field gives a value of its own, so the bare "Ant" counts as a function name. "Ant"
    // is listed before "Syn" although the text has them the other way round.
    const QByteArray withValues = "\\lx a\r\n\\pdl plural\r\n\\pdl plural\r\n\\lf Syn = big\r\n\\lf Ant\r\n"
                                  "\\lv small\r\n\\lf =odd\r\n\\pdl\r\n";
    TScanFolder folder(withValues);
    ASSERT_TRUE(folder.Dict.ReadForLabels());
    EXPECT_EQ(folder.Dict.FieldUsageInfo().UsedParadigms(), QStringList{"plural"});
    EXPECT_EQ(folder.Dict.FieldUsageInfo().UsedLexFns(), (QStringList{"Ant", "Syn"}));

    // A function without "=" names itself only when the database gives values in their own fields.
    TScanFolder noValues("\\lx a\r\n\\lf Syn = big\r\n\\lf Ant\r\n\\zpl dogs\r\n");
    // The marker has to be configured before the scan. Its field is then listed under the label
    // "Plural", not under its content "dogs".
    noValues.Dict.Settings()
        .FieldMarkers()
        .Add(TWdMarkerType::sfmParadigmUserDefined, QStringLiteral("zpl"))
        ->SetFieldLabel(QStringLiteral("Plural"));
    ASSERT_TRUE(noValues.Dict.ReadForLabels());
    EXPECT_EQ(noValues.Dict.FieldUsageInfo().UsedLexFns(), QStringList{"Syn"});
    EXPECT_EQ(noValues.Dict.FieldUsageInfo().UsedParadigms(), QStringList{"Plural"});
}

TEST(DictionaryScansTest, DistributeFindsExistingMediaAndSkipsOmittedRecords) {
    // ".G.bird.JPG;5cm" loses its prefix and its width and matches "images/bird.jpg" in spite of
    // the capitals. The picture before the first \lx belongs to no record and is not listed. In
    // record b the rule on \z leaves out only what follows that field: "lion.png" stays,
    // "hidden.png" goes.
    TScanFolder folder(
        "\\_sh v3.0  400  QRV\r\n\\pc header.png\r\n"
        "\\lx a\r\n\\pc .G.bird.JPG;5cm\r\n\\sf a.wav\r\n\\sfx\r\n\\ff docs\\notes.pdf\r\n"
        "\\fp missing.png\r\n\\sf gone.wav\r\n"
        "\\lx b\r\n\\sfx b.mp3\r\n\\ff plan.doc\r\n\\pc lion.png\r\n\\z secret\r\n\\pc hidden.png\r\n"
        "\\lx omitted\r\n\\pc tiger.png\r\n");
    // The files for the header, the hidden picture and the omitted record exist as well, so it is
    // the scan that leaves them out, not a missing file.
    for (const char* file : {"images/bird.jpg", "Sounds/a.wav", "media/b.mp3", "docs/notes.pdf",
                             "files/plan.doc", "lion.png", "hidden.png", "tiger.png", "header.png"})
        folder.Touch(QLatin1String(file));
    TWdLexiconConfig& settings = folder.Dict.Settings();
    settings.OmitRules().Add(TWdRuleTestType::ltEquals, QStringLiteral("lx"), QStringLiteral("omitted"));
    settings.OmitRules().Add(TWdRuleTestType::ltExists, QStringLiteral("z"), QString());
    QString error;
    // Writes the omit rules to disk, where the second dictionary picks them up. Without this step
    // "tiger.png" would be listed.
    ASSERT_TRUE(folder.Dict.WriteConfigFile(QString(), false, &error)) << error.toStdString();

    TWdDictionary dict;
    dict.SetDatabaseFileName(folder.Path(QStringLiteral("db.sfm")));
    ASSERT_TRUE(dict.ReadForDistribute());
    const auto full = [&](const char* relative) {
        return QDir::cleanPath(folder.Path(QLatin1String(relative)));
    };
    const auto clean = [](const QStringList& list) {
        QStringList result;
        for (const QString& path : list)
            result.append(QDir::cleanPath(path));
        return result;
    };
    EXPECT_EQ(clean(dict.Images()), (QStringList{full("images/bird.jpg"), full("lion.png")}));
    EXPECT_EQ(clean(dict.Sounds()), (QStringList{full("Sounds/a.wav"), full("media/b.mp3")}));
    EXPECT_EQ(clean(dict.AttachedFiles()), (QStringList{full("docs/notes.pdf"), full("files/plan.doc")}));
}

TEST(MediaPathsTest, CandidatesAreTriedInOrder) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("lexicon"));
    QDir().mkpath(db + QStringLiteral("/pictures"));
    QDir().mkpath(db + QStringLiteral("/images"));
    QDir().mkpath(dir.filePath(QStringLiteral("!Common")));
    WriteAllBytes(db + QStringLiteral("/pictures/cat.png"), "x");
    // Both copies exist, so the order of the search decides which one is found.
    WriteAllBytes(dir.filePath(QStringLiteral("!Common/cat.png")), "x");
    // "!Common" beside the database folder comes before its "pictures" folder.
    EXPECT_EQ(GetFullImagePath(QStringLiteral("cat.png;2in"), db),
              dir.filePath(QStringLiteral("!Common/cat.png")));
    WriteAllBytes(db + QStringLiteral("/images/cat.png"), "x");
    // The folder "old" does not exist, so the bare name is looked for, and the copy in "images"
    // now comes before the one in "!Common".
    EXPECT_EQ(GetFullImagePath(QStringLiteral("old\\cat.png"), db), db + QStringLiteral("/images/cat.png"));
    EXPECT_EQ(GetFullImagePath(QStringLiteral(";5cm"), db), QString());
    // The file exists in three picture places, but the search for sounds looks in none of them.
    EXPECT_EQ(GetFullSoundFilename(QStringLiteral("cat.png"), db), QString());
    EXPECT_EQ(PictureFileName(QStringLiteral(".G.a b.jpg;3cm;x")), QStringLiteral("a b.jpg"));
    // Both kinds of slash separate folders, whatever the platform.
    EXPECT_EQ(MediaBareFileName(QStringLiteral("C:\\data/x\\y.wav")), QStringLiteral("y.wav"));
}
