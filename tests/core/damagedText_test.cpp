/*
 * Puts damaged UTF-8 and UTF-16 files through a load and a save and compares the bytes on disk
 * with those put in. DamagedCases gives the rows; for each one a fresh TTestLexicon holds the
 * bytes, Declare may add a configuration, and then the file is loaded and saved. Two further tests
 * edit one record beside damaged text and check that well-formed files load without a warning.
 */
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "testLexicon.h"
#include "testSupport.h"
#include "text/classTextEncodingU.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The mark comes from Preamble, so a case that wants a second one puts U+FEFF in the text. Two
// bytes per unit give an even length, and one byte more leaves half a character.
QByteArray Utf16(const TMzTextEncoding& encoding, const QString& text) {
    return encoding.Preamble() + encoding.Encode(text);
}

QString Lone(char16_t unit) {
    return QString(QChar(unit));
}

// An empty warnings list checks nothing about warnings, since the test only loops over its
// entries.
struct TDamagedCase {
    const char* name;
    QByteArray bytes;
    /// Configured as UTF-8, rather than found out from the bytes.
    bool declaredUtf8;
    /// What the load's warnings must say: the lines named, or the half character.
    QStringList warnings;
};

std::vector<TDamagedCase> DamagedCases() {
    const TMzTextEncoding le = TMzTextEncoding::Utf16LE();
    const TMzTextEncoding be = TMzTextEncoding::Utf16BE();
    return {
        {"utf16le ends in half a character",
         Utf16(le, "\\lx ba\r\n\\ge father\r\n") + "\x41",
         false,
         {"half a character after line 2"}},
        {"utf16be ends in half a character, a zero byte",
         Utf16(be, "\\lx ba\r\n\\ge father\r\n") + QByteArray(1, '\0'),
         false,
         {"half a character after line 2"}},
        {"utf16le lone surrogates",
         Utf16(le, "\\lx ba" + Lone(0xD800) + "x\r\n\\ge " + Lone(0xDC01) + "\r\n\r\n\\lx di" + Lone(0xDBFF) +
                       "\r\n"),
         false,
         {"Line 1 ", "Line 2 ", "Line 4 "}},
        {"utf16be surrogate pair split by a line end",
         Utf16(be, "\\lx " + Lone(0xD801) + "\r\n" + Lone(0xDC37) + "\r\n"),
         false,
         {"Line 1 ", "Line 2 "}},
        {"utf8 with its mark and stray bytes",
         "\xEF\xBB\xBF\\lx caf\xE9\r\n\\ge ok\r\n\r\n\\lx \xC0\x80\xF8x\xED\xA0\x80\r\n",
         false,
         {"Line 1 ", "Line 4 "}},
        // Found by the fuzzer: a second mark, at the start of a header line, was dropped by the save.
        {"utf16le with a mark after its own",
         Utf16(le, QString(QChar(0xFEFF)) + QStringLiteral("\\lx a\r\n\\ge b\r\n")),
         false,
         {}},
        {"utf8 with a mark after its own", "\xEF\xBB\xBF\xEF\xBB\xBF\\id x\r\n\\lx ba\r\n", false, {}},
        {"utf8 by configuration, with stray bytes",
         "\xEF\xBB\xBF\\lx b\xFF"
         "a\r\n\\ge half \xE2\x82\r\n",
         true,
         {"Line 1 ", "Line 2 "}},
    };
}

// Must run before the load, which reads the configuration. When utf8 is false nothing is written
// and the encoding is found out from the bytes.
void Declare(const TTestLexicon& lexicon, bool utf8) {
    if (utf8)
        WriteAllBytes(QDir(lexicon.Folder()).filePath("test.wdConfig"),
                      "<glossmereConfig><encoding type=\"UTF-8\"/></glossmereConfig>");
}

} // namespace

TEST(DamagedTextTest, UnchangedSaveWritesBackEveryByteAndTheLoadNamesTheLines) {
    for (const TDamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        TTestLexicon lexicon(c.bytes);
        Declare(lexicon, c.declaredUtf8);
        TWdDictionary& dict = lexicon.Load();
        ASSERT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();
        const QString errors = dict.Errors().Text();
        for (const QString& warning : c.warnings)
            EXPECT_TRUE(errors.contains(warning)) << warning.toStdString() << " in " << errors.toStdString();
        ASSERT_TRUE(dict.SaveToFile()) << dict.SaveError().toStdString();
        EXPECT_EQ(lexicon.Bytes().toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
    }
}

TEST(DamagedTextTest, EditingOneRecordKeepsTheDamageOfTheOthers) {
    const TMzTextEncoding le = TMzTextEncoding::Utf16LE();
    // The lone surrogate sits in the record that is left alone; the single 0x7F after the last
    // line is the second piece of damage.
    const QString kept = "\\lx di" + Lone(0xDC00) + "\r\n\\ge go\r\n";
    TTestLexicon lexicon(Utf16(le, "\\lx ba\r\n\\ge father\r\n\r\n" + kept) + "\x7F");
    TWdDictionary& dict = lexicon.Load();
    ASSERT_EQ(dict.Records().Count(), 2);
    // Found by name, so the test does not depend on the order of the records.
    TWdEntryRecord* edited = dict.Records()[0]->RecordName() == "ba" ? dict.Records()[0] : dict.Records()[1];
    edited->InitEditedLines();
    *edited->EditedLines() << "\\lx ba"
                           << "\\ge mother";
    ASSERT_TRUE(dict.SaveToFile());
    const QByteArray bytes = lexicon.Bytes();
    EXPECT_TRUE(bytes.contains(le.Encode(kept))) << bytes.toHex(' ').toStdString();
    EXPECT_TRUE(bytes.contains(le.Encode(u"\\ge mother\r\n\r\n")));
    EXPECT_TRUE(bytes.endsWith("\x7F"));
}

TEST(DamagedTextTest, WellFormedFilesBringNoWarning) {
    // The first file holds U+10437, the pair D801 DC37: the same two units that bring warnings
    // when a line end splits them.
    for (const QByteArray& bytes :
         {Utf16(TMzTextEncoding::Utf16LE(), QString::fromUtf8("\\lx \xF0\x90\x90\xB7\r\n")),
          QByteArray("\xEF\xBB\xBF\\lx \xC5\x8B\r\n")}) {
        TTestLexicon lexicon(bytes);
        TWdDictionary& dict = lexicon.Load();
        EXPECT_EQ(dict.Errors().Count(), 0) << dict.Errors().Text().toStdString();
        ASSERT_TRUE(dict.SaveToFile());
        EXPECT_EQ(lexicon.Bytes(), bytes);
    }
}
