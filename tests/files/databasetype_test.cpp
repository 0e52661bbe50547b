/*
 * Loads toolbox-style type files and their language encodings from a fixture folder and checks
 * what the manager makes of them. Initialise comes first in each load and finds the type file by
 * path or by type name; markers, encodings, fonts and the template are then read from the manager.
 * Problems in single values are gathered as warnings and do not stop the load. The save tests
 * change markers in memory, write a .tmp file beside the source and compare its text. They work in
 * temporary folders, so the shared fixtures stay unchanged.
 */
#include "base/dictConfigValuesU.h"
#include "files/dictDatabaseTypeU.h"
#include "testSupport.h"
#include "text/classTextEncodingU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString FixtureFolder() {
    return TestDataPath(u"fieldkeep"_s);
}

QString WarningTexts(const TMzErrors& errors) {
    return errors.Text();
}

// Copies the fixtures into a folder of their own, so that tests may write beside them.
void CopyFixtures(const QTemporaryDir& dir) {
    // The helper returns void because ASSERT_TRUE can stand only in a function without a return
    // value.
    const QDir source(FixtureFolder());
    // QFile::copy does not overwrite, so the target folder must not already hold a file of the
    // same name.
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), dir.filePath(name))) << name.toStdString();
}

// An empty FileName marks a case in which no type file may match. "MDF" is such a case: it is only
// the start of "MDF Tamelu", and the whole type name has to agree.
TEST(DatabaseTypeTest, FindsTheTypeFileByTypeNameIgnoringCase) {
    struct TCase {
        QString TypeName;
        QString FileName;
    };
    const std::vector<TCase> cases = {
        {u"mdf tamelu"_s, u"tamelu.typ"_s},
        {u"MDF Tamelu"_s, u"tamelu.typ"_s},
        {u"wordlist"_s, u"wordlist.TYP"_s},
        {u"MDF"_s, QString()},
        {u"Other"_s, QString()},
    };
    for (const TCase& c : cases) {
        // A new manager for each case keeps the result of one search out of the next.
        TWdDatabaseTypeManager manager;
        EXPECT_EQ(manager.Initialise(FixtureFolder(), c.TypeName), !c.FileName.isEmpty())
            << c.TypeName.toStdString();
        // QFileInfo gives an empty file name for an empty path, so this comparison also serves the
        // cases without a match.
        EXPECT_EQ(QFileInfo(manager.TypFilename()).fileName(), c.FileName);
        EXPECT_EQ(manager.IsInitialised(), !c.FileName.isEmpty());
        EXPECT_EQ(manager.Lines().isEmpty(), c.FileName.isEmpty());
        // The folder is kept for the language encodings whether or not a type file matched.
        EXPECT_EQ(manager.LangEncodings().Count(), 3);
    }

    TWdDatabaseTypeManager manager;
    // Given a single argument, Initialise takes the path of the type file itself. The case of the
    // name may differ, and TypFilename reports the spelling found on disk.
    EXPECT_TRUE(manager.Initialise(FixtureFolder() + u"/TAMELU.Typ"_s));
    EXPECT_EQ(QFileInfo(manager.TypFilename()).fileName(), u"tamelu.typ"_s);
    EXPECT_EQ(manager.RecordMarker(), u"lx"_s);
    // The same manager is used again on purpose: a failed load must clear what the earlier one
    // left. Folder, markers, template and encodings all go, whereas a failed search by type name,
    // as above, keeps the three encodings of its folder.
    EXPECT_FALSE(manager.Initialise(FixtureFolder() + u"/missing.typ"_s));
    EXPECT_TRUE(manager.DatabaseFolder().isEmpty());
    EXPECT_EQ(manager.Markers(), nullptr);
    EXPECT_TRUE(manager.RecordMarker().isEmpty());
    QStringList lines;
    EXPECT_FALSE(manager.GetTemplate(lines));
    EXPECT_EQ(manager.LangEncodings().Count(), 0);
}

TEST(DatabaseTypeTest, ReadsMarkerDefinitions) {
    TWdDatabaseTypeManager manager;
    ASSERT_TRUE(manager.Initialise(FixtureFolder(), u"MDF Tamelu"_s));
    TWdFieldkeepMarkers* markers = manager.Markers();
    // A fatal check, since the pointer is dereferenced in the lines that follow.
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->Count(), 9);

    const TWdFieldkeepMarker* lx = markers->GetMarker(u"LX"_s);
    ASSERT_NE(lx, nullptr);
    EXPECT_EQ(lx->Name, u"Lexème"_s); // read in the system code page
    EXPECT_EQ(lx->LanguageName, u"Tamelu"_s);
    EXPECT_EQ(lx->NextMarker, u"ps"_s);
    EXPECT_EQ(lx->DataType, TWdFieldkeepFieldDataType::dtSingleWord);
    EXPECT_EQ(lx->Style, TWdFieldkeepFieldStyle::esParagraph);
    // Both flags are true for a marker without restrictions; the save test shows that such a
    // marker gets neither \MustHaveData nor \NoWordWrap.
    EXPECT_TRUE(lx->AllowEmpty && lx->AllowWordWrap);
    ASSERT_TRUE(lx->HasFontInfo());
    EXPECT_EQ(lx->FontInfo.FontName(), u"Doulos SIL"_s);
    EXPECT_EQ(lx->FontInfo.Size(), 14);
    EXPECT_EQ(lx->FontInfo.Style(), fsBold);
    // The file gives the character set in hexadecimal: B2 is 11 * 16 + 2 = 178.
    EXPECT_EQ(lx->FontInfo.Charset(), 178);
    EXPECT_EQ(lx->FontInfo.Color(), MzRgb(128, 0, 64));

    // Two definitions of one marker: the first counts.
    const TWdFieldkeepMarker* ps = markers->GetMarker(u"PS"_s);
    EXPECT_EQ(ps->Name, u"Part of speech"_s);
    // The empty entry between "v" and "adj" is kept as an item of its own. Dropping it would
    // change the file on saving, where it appears as two blanks in a row.
    EXPECT_EQ(ps->RangeSet, (QStringList{u"n"_s, u"v"_s, u""_s, u"adj"_s}));
    EXPECT_EQ(ps->ParentMarker, u"lx"_s);
    EXPECT_EQ(ps->Style, TWdFieldkeepFieldStyle::esCharacter);
    EXPECT_EQ(ps->DataType, TWdFieldkeepFieldDataType::dtMultipleWordItems);
    EXPECT_FALSE(ps->AllowEmpty);
    EXPECT_FALSE(ps->AllowWordWrap);
    // Without a font of its own, this marker takes the font of its language, which the font test
    // below relies on.
    EXPECT_FALSE(ps->HasFontInfo());

    // A font without a size gets 10; a colour of two numbers leaves the default.
    const TWdFieldkeepMarker* ge = markers->GetMarker(u"ge"_s);
    EXPECT_EQ(ge->DataType, TWdFieldkeepFieldDataType::dtOneWordItems);
    EXPECT_EQ(ge->FontInfo.FontName(), u"Arial"_s);
    EXPECT_EQ(ge->FontInfo.Size(), 10);
    EXPECT_EQ(ge->FontInfo.Color(), MzRgb(0, 0, 0));
    EXPECT_EQ(markers->GetMarker(u"nt"_s)->Name, u"*"_s);
    EXPECT_EQ(markers->GetMarker(u"xx"_s), nullptr);

    // A bad character set is a warning; that definition and the ones after it are still read.
    const TWdFieldkeepMarker* gx = markers->GetMarker(u"gx"_s);
    // "1G" is not a hexadecimal number, so the character set ends up as 1 and the rejected text is
    // quoted in the warning.
    EXPECT_EQ(gx->FontInfo.Charset(), 1);
    EXPECT_TRUE(WarningTexts(manager.Warnings()).contains(u"1G"_s))
        << WarningTexts(manager.Warnings()).toStdString();
    EXPECT_FALSE(manager.Warnings().HasFatalError());
    EXPECT_NE(markers->GetMarker(u"de"_s), nullptr);

    EXPECT_EQ(manager.RecordMarker(), u"lx"_s);
    // The lookup ignores case but returns the marker as spelled in the definitions. A marker
    // without a successor gives an empty string and not an error.
    EXPECT_EQ(manager.GetNextMarker(u"Ps"_s), u"ge"_s);
    EXPECT_TRUE(manager.GetNextMarker(u"nt"_s).isEmpty());
    EXPECT_EQ(manager.GetMarkerLanguageName(u"gn"_s), u"Nationale"_s);
    // Gloss fields in the record marker's language or without a language are left out; duplicates stay.
    EXPECT_EQ(manager.GlossLangNames(), (QStringList{u"English"_s, u"Nationale"_s, u"English"_s}));

    QStringList lines;
    EXPECT_TRUE(manager.GetTemplate(lines));
    // The template starts with the record marker and a trailing blank, followed by the listed
    // fields. The last field is stored as \ge\n\n, with backslash and n as plain characters; each
    // \n ends a line, which leaves the two empty entries.
    EXPECT_EQ(lines, (QStringList{u"\\lx "_s, u"\\lx"_s, u"\\ps"_s, u"\\ge"_s, u""_s, u""_s}));
}

TEST(DatabaseTypeTest, ReadsLanguageEncodings) {
    TWdDatabaseTypeManager manager;
    ASSERT_TRUE(manager.Initialise(FixtureFolder(), u"MDF Tamelu"_s));
    // One Unicode encoding in the folder is enough, since the Tamelu encoding checked below is not
    // Unicode.
    EXPECT_TRUE(manager.IncludesUnicode());

    const TWdLanguageEncoding* tamelu = manager.GetLanguageEncoding(u"TAMELU"_s);
    ASSERT_NE(tamelu, nullptr);
    // Pointers are compared, so going through the marker's language name must reach the very same
    // object as asking for the language directly.
    EXPECT_EQ(tamelu, manager.GetMarkerLanguageEncoding(u"lx"_s));
    EXPECT_FALSE(tamelu->IsUnicode());
    // Continuation lines are grouped with " | "; a blank line adds no group.
    EXPECT_EQ(tamelu->CaseAssociations(), u"a A | b B | é É"_s);
    EXPECT_EQ(tamelu->SortOrder(), u"a A | b B | é É"_s);
    EXPECT_EQ(tamelu->IgnoreChars(), u"- '"_s);
    // The two lists agree with the case associations pair by pair: "a A | b B | é É" has a, b, é
    // in first place and A, B, É in second.
    EXPECT_EQ(tamelu->LowerCase(), u"a b é"_s);
    EXPECT_EQ(tamelu->UpperCase(), u"A B É"_s);
    EXPECT_EQ(tamelu->FontInfo().FontName(), u"Charis SIL"_s);
    EXPECT_EQ(tamelu->FontInfo().Style(), fsItalic | fsUnderline);
    EXPECT_EQ(tamelu->FontInfo().Charset(), 0);
    EXPECT_EQ(tamelu->FontInfo().Color(), MzRgb(0, 128, 255));

    // Marked Unicode in small letters and without a byte-order mark: read as UTF-8. Its default sort
    // order has no block, so there is no sort order; its bad values are warnings.
    const TWdLanguageEncoding* national = manager.GetLanguageEncoding(u"nationale"_s);
    ASSERT_NE(national, nullptr);
    EXPECT_TRUE(national->IsUnicode());
    EXPECT_EQ(national->LowerCase(), u"a ŋ"_s);
    EXPECT_TRUE(national->SortOrder().isEmpty());
    EXPECT_TRUE(national->IgnoreChars().isEmpty());
    EXPECT_EQ(national->FontInfo().Size(), 10);
    EXPECT_EQ(national->FontInfo().Charset(), 1);
    // Warnings from language encodings arrive in the same collection as those from marker
    // definitions.
    EXPECT_TRUE(WarningTexts(manager.Warnings()).contains(u"ZZ"_s));

    EXPECT_EQ(manager.GetMarkerLanguageEncoding(u"nt"_s), nullptr);
    EXPECT_EQ(manager.GetLanguageEncoding(u"Klingon"_s), nullptr);
}

TEST(DatabaseTypeTest, FontOfAMarkerComesFromItsDefinitionElseItsLanguage) {
    TWdDatabaseTypeManager manager;
    ASSERT_TRUE(manager.Initialise(FixtureFolder() + u"/tamelu.typ"_s));

    TMzFontStyleInfo font;
    // The value 5 is a probe. The definition of lx has character set 178, so finding 5 after the
    // call proves that this field was left alone.
    font.SetCharset(5);
    ASSERT_TRUE(manager.GetMarkerFontInfo(u"lx"_s, font));
    EXPECT_EQ(font.FontName(), u"Doulos SIL"_s);
    EXPECT_EQ(font.Size(), 14);
    EXPECT_EQ(font.Charset(), 5); // the marker's own font does not carry its character set over

    // The same object is passed again with the values of lx still in it. Since ps has no font, the
    // font of its language replaces them, this time including the character set, which goes from 5
    // to 0.
    ASSERT_TRUE(manager.GetMarkerFontInfo(u"ps"_s, font));
    EXPECT_EQ(font.FontName(), u"Times New Roman"_s);
    EXPECT_EQ(font.Size(), 11);
    EXPECT_EQ(font.Charset(), 0);
    EXPECT_EQ(font.Color(), MzRgb(0, 0, 128));

    // A false result tells the caller that neither source had a font, as for nt, which has no
    // language encoding to fall back on.
    EXPECT_FALSE(manager.GetMarkerFontInfo(u"nt"_s, font));
    EXPECT_FALSE(manager.GetMarkerFontInfo(u"zz"_s, font));
}

TEST(DatabaseTypeTest, SaveWithChangesWritesBesideTheFileInItsEncoding) {
    QTemporaryDir dir;
    CopyFixtures(dir);
    const QString typ = dir.filePath(u"tamelu.typ"_s);
    // The bytes are kept from before the save, to prove later that the source file itself is not
    // touched.
    const QByteArray original = ReadAllBytes(typ);

    TWdDatabaseTypeManager manager;
    ASSERT_TRUE(manager.Initialise(typ));
    TWdFieldkeepMarkers* markers = manager.Markers();
    // The old name is matched without regard to case: "english" also renames the markers that say
    // "English".
    markers->ChangeLanguageName(u"english"_s, u"Anglais"_s);
    markers->GetMarker(u"lx"_s)->Name = u"Mot-vedette é"_s;
    QString error;
    ASSERT_TRUE(manager.SaveWithChanges(&error)) << error.toStdString();
    EXPECT_EQ(ReadAllBytes(typ), original);

    const QByteArray written = ReadAllBytes(typ + u".tmp"_s);
    // The é must be the single byte E9; in UTF-8 it would take the two bytes C3 A9.
    EXPECT_TRUE(written.contains("\\nam Mot-vedette \xE9\r\n")); // windows-1252, CR LF
    // The literal is split after \xE9 because d is a hexadecimal digit too and would otherwise be
    // taken into the escape.
    EXPECT_TRUE(written.contains("\\desc Dictionnaire du tamelu, \xE9"
                                 "dition 2\r\n"));
    // The line feed in front ties the search to the start of a line, so this matches only a
    // language entry and not the words inside other text.
    EXPECT_FALSE(written.contains('\n' + QByteArray("\\lng English")));
    const QString text = TMzTextEncoding::SystemCodePage().Decode(written);
    // Settings that are not restrictive leave no line behind: the lx block has no style line for
    // its paragraph style, while the ps block below states \CharStyle. The character set 178 is
    // written back as B2.
    EXPECT_TRUE(
        text.contains(u"\\+mkr lx\r\n\\nam Mot-vedette é\r\n\\lng Tamelu\r\n\\+fnt\r\n\\Name Doulos SIL\r\n"
                      "\\Size 14\r\n\\Bold\r\n\\charset B2\r\n\\rgbColor 128,0,64\r\n\\-fnt\r\n"
                      "\\mkrFollowingThis ps\r\n\\SingleWord\r\n\\-mkr\r\n\r\n"_s));
    EXPECT_TRUE(
        text.contains(u"\\+mkr ps\r\n\\nam Part of speech\r\n\\lng Anglais\r\n\\rngset n v  adj \r\n"
                      "\\MustHaveData\r\n\\NoWordWrap\r\n\\mkrOverThis lx\r\n\\mkrFollowingThis ge\r\n"
                      "\\CharStyle\r\n\\MultipleWordItems\r\n\\-mkr\r\n"_s));
    // Lines after the marker set, such as the template and the date stamp, must survive the
    // rewriting of the markers.
    EXPECT_TRUE(
        text.endsWith(u"\\-mkr\r\n\r\n\\-mkrset\r\n\r\n\\+template\r\n\\fld \\lx\r\n\\fld \\ps\r\n"
                      "\\fld \\ge\\n\\n\r\n\\-template\r\n\\mkrDateStamp dt\r\n\\-DatabaseType\r\n"_s));

    // What was written reads back as the changed definitions.
    ASSERT_TRUE(QFile::rename(typ + u".tmp"_s, dir.filePath(u"saved.typ"_s)));
    TWdDatabaseTypeManager reread;
    ASSERT_TRUE(reread.Initialise(dir.filePath(u"saved.typ"_s)));
    // Equal counts are required before the loop, because both lists are then read with the same
    // index.
    ASSERT_EQ(reread.Markers()->Count(), markers->Count());
    for (int i = 0; i < markers->Count(); ++i) {
        QStringList before;
        QStringList after;
        // Comparing the lines each marker writes covers its stored settings at once, and going by
        // index also proves that the order was kept.
        markers->Items(i)->WriteToTypFile(before);
        reread.Markers()->Items(i)->WriteToTypFile(after);
        EXPECT_EQ(after, before) << i;
    }
}

TEST(DatabaseTypeTest, SaveWithChangesWithoutDefinitionsInAUnicodeFile) {
    QTemporaryDir dir;
    const QString typ = dir.filePath(u"words.typ"_s);
    // The marker set has a record marker but no \+mkr block, so the save has no existing
    // definition whose place it could take.
    const QStringList lines = {u"\\+DatabaseType Wörter ŋ"_s, u"\\+mkrset"_s, u"\\mkrRecord w"_s,
                               u"\\-mkrset"_s, u"\\-DatabaseType"_s};
    ASSERT_TRUE(WriteAllBytes(typ, TMzTextEncoding::Utf8().Preamble() +
                                       TMzTextEncoding::Utf8().Encode(lines.join(u"\r\n"_s))));
    TWdDatabaseTypeManager manager;
    // The search has to decode the file as UTF-8 before it can compare the type name, and ignoring
    // case must not spoil the letters ö and ŋ.
    ASSERT_TRUE(manager.Initialise(dir.path(), u"wörter ŋ"_s));
    EXPECT_EQ(manager.Encoding(), TMzTextEncoding::Utf8());
    ASSERT_EQ(manager.Markers()->Count(), 0);
    // Add hands back the marker held in the list, so setting its name here is enough for the save
    // to include it.
    manager.Markers()->Add(u"w"_s)->Name = u"Wort ŋ"_s;
    ASSERT_TRUE(manager.SaveWithChanges());

    const QByteArray written = ReadAllBytes(typ + u".tmp"_s);
    EXPECT_TRUE(written.startsWith(TMzTextEncoding::Utf8().Preamble()));
    // The UTF-8 preamble is three bytes long, and mid(3) skips it. The new block belongs after
    // \mkrRecord and before \-mkrset; with only a name set, \nam is its sole line.
    EXPECT_EQ(TMzTextEncoding::Utf8().Decode(written.mid(3)),
              u"\\+DatabaseType Wörter ŋ\r\n\\+mkrset\r\n\\mkrRecord w\r\n\\+mkr w\r\n\\nam Wort "
              u"ŋ\r\n\\-mkr\r\n\r\n"
              "\\-mkrset\r\n\\-DatabaseType\r\n"_s);

    // A manager that was never initialised has no file to write beside, so the save must return
    // false and explain why. The error argument is optional, as the call above without it shows.
    TWdDatabaseTypeManager empty;
    QString error;
    EXPECT_FALSE(empty.SaveWithChanges(&error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
