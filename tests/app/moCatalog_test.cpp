/*
 * Tests the reader of compiled gettext catalogues with three kinds of input: catalogues built in
 * memory from kFrench, one compiled by the real msgfmt, and damaged ones. Lookups go by the
 * original text, with a context put in front of it, and Translate hands back the text it was given
 * when there is no translation. A refused load must leave the catalogue empty, even if it held a
 * good one before.
 */
#include "base/classMoCatalogU.h"
#include "moWriter.h"
#include "testSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The entry with the empty original is the catalogue's header. The literal for "Français" is split
// because the "a" after \xA7 is a hex digit and would be read as part of the escape.
const std::vector<std::pair<QByteArray, QByteArray>> kFrench = {
    {"", "Content-Type: text/plain; charset=UTF-8\nLanguage: fr\n"},
    {"Open Lexicon", "Ouvrir un lexique"},
    {"%d record", QByteArray("%d enregistrement\0%d enregistrements", 35)},
    {"menu\x04Open", "Ouvrir"},
    {"Cancel", ""},
    {"French", "Fran\xC3\xA7"
               "ais"},
};

void ExpectFrench(const TMzMoCatalog& catalogue) {
    // Depends on the six entries of kFrench, so a change there has to be followed here.
    EXPECT_EQ(catalogue.Count(), 5);
    EXPECT_EQ(catalogue.Translate(u"Open Lexicon"_s), u"Ouvrir un lexique"_s);
    EXPECT_EQ(catalogue.Translate(u"French"_s), u"Français"_s);
    // A plural message is looked up by its singular and gives its first form.
    EXPECT_EQ(catalogue.Translate(u"%d record"_s), u"%d enregistrement"_s);
    EXPECT_EQ(catalogue.Translate(u"menu\x04Open"_s), u"Ouvrir"_s);
    // A context keeps a text apart from the same text without one.
    EXPECT_EQ(catalogue.Translate(u"Open"_s), u"Open"_s);
    // An empty translation means not translated yet.
    EXPECT_FALSE(catalogue.Lookup(u"Cancel"_s));
    // Translate hides the difference between an empty and a missing translation; both give the
    // original text.
    EXPECT_EQ(catalogue.Translate(u"Cancel"_s), u"Cancel"_s);
    EXPECT_EQ(catalogue.Translate(u"Not in the catalogue"_s), u"Not in the catalogue"_s);
    EXPECT_TRUE(catalogue.Header().contains(u"Language: fr"_s));
}
} // namespace

TEST(MoCatalog, ReadsBothByteOrdersWithAndWithoutHashTable) {
    for (const bool bigEndian : {false, true}) {
        // With six texts the tables end at 28 + 48 + 48 = 124. The strings start there without a
        // hash table, and at 124 + 4 * 7 = 152 with seven slots, so the reader has to go by the
        // stored offsets.
        for (const quint32 hashSize : {0u, 7u}) {
            SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
            SCOPED_TRACE(hashSize);
            TMzMoCatalog catalogue;
            ASSERT_TRUE(catalogue.LoadFromData(MakeMoCatalog(kFrench, bigEndian, hashSize)))
                << catalogue.ErrorString().toStdString();
            ExpectFrench(catalogue);
        }
    }
}

TEST(MoCatalog, ReadsWhatMsgfmtWrites) {
    const QString msgfmt = QStandardPaths::findExecutable(u"msgfmt"_s);
    // A machine without gettext skips this test and does not fail it.
    if (msgfmt.isEmpty())
        GTEST_SKIP() << "msgfmt (gettext) is not installed";
    QTemporaryDir dir;
    const QByteArray po =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\nLanguage: fr\\n\"\n\n"
        "msgid \"Open Lexicon\"\nmsgstr \"Ouvrir un lexique\"\n\n"
        "msgid \"%d record\"\nmsgid_plural \"%d records\"\n"
        "msgstr[0] \"%d enregistrement\"\nmsgstr[1] \"%d enregistrements\"\n\n"
        "msgctxt \"menu\"\nmsgid \"Open\"\nmsgstr \"Ouvrir\"\n\n"
        "msgid \"Cancel\"\nmsgstr \"\"\n\n"
        "msgid \"French\"\nmsgstr \"Fran\xC3\xA7"
        "ais\"\n";
    ASSERT_TRUE(WriteAllBytes(dir.filePath(u"fr.po"_s), po));
    // The exit code is checked first, so a compile error is not mistaken for a fault of the
    // reader.
    ASSERT_EQ(QProcess::execute(msgfmt, {u"-o"_s, dir.filePath(u"fr.mo"_s), dir.filePath(u"fr.po"_s)}), 0);
    TMzMoCatalog catalogue;
    ASSERT_TRUE(catalogue.LoadFromFile(dir.filePath(u"fr.mo"_s))) << catalogue.ErrorString().toStdString();
    EXPECT_EQ(catalogue.Translate(u"Open Lexicon"_s), u"Ouvrir un lexique"_s);
    EXPECT_EQ(catalogue.Translate(u"%d record"_s), u"%d enregistrement"_s);
    EXPECT_EQ(catalogue.Translate(u"menu\x04Open"_s), u"Ouvrir"_s);
    EXPECT_EQ(catalogue.Translate(u"French"_s), u"Français"_s);
    EXPECT_EQ(catalogue.Translate(u"Cancel"_s), u"Cancel"_s);
}

TEST(MoCatalog, RefusesBrokenFilesAndKeepsNothingOfThem) {
    const QByteArray good = MakeMoCatalog(kFrench);
    // The default byte order is little-endian, and the originals' table starts at byte 28 with the
    // length of the empty header text. Setting its two low bytes turns 0 into 65535, far more than
    // the file holds.
    QByteArray stringOutside = good;
    // The length of the first original, made to run past the end of the file.
    stringOutside[28] = char(0xff);
    stringOutside[29] = char(0xff);
    QByteArray tableOutside = good;
    // Bytes 12 to 15 held 28; with these two changed they read 0x7f0000f0.
    tableOutside[12] = char(0xf0); // offset of the originals' table
    tableOutside[15] = char(0x7f);
    QByteArray hugeCount = good;
    // The count becomes 0xffffffff. In 32-bit arithmetic 28 + 8 * count would wrap round to 20 and
    // seem to fit, so this case catches a size check that overflows.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = char(0xff);
    // The header takes 28 bytes, so 20 cut it off in the middle. The last ten bytes are the nine
    // of "Français" in UTF-8 and its NUL. The major revision is in the upper 16 bits.
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"shorter than the header", good.left(20)},
        {"wrong magic", QByteArray(good).replace(0, 4, "\x12\x34\x56\x78")},
        {"text outside the file", stringOutside},
        {"table outside the file", tableOutside},
        {"more texts than the file holds", hugeCount},
        {"cut short", good.left(good.size() - 10)},
        {"unknown major revision", MakeMoCatalog(kFrench, false, 0, 2u << 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMzMoCatalog catalogue;
        // A good catalogue is loaded first so that the failed load has something to clear away.
        ASSERT_TRUE(catalogue.LoadFromData(good));
        EXPECT_FALSE(catalogue.LoadFromData(c.data));
        EXPECT_FALSE(catalogue.ErrorString().isEmpty());
        EXPECT_EQ(catalogue.Count(), 0);
        EXPECT_EQ(catalogue.Translate(u"Open Lexicon"_s), u"Open Lexicon"_s);
    }
    // Revision 1 has major number 0 and minor number 1, and a newer minor number is accepted.
    TMzMoCatalog minorRevision;
    EXPECT_TRUE(minorRevision.LoadFromData(MakeMoCatalog(kFrench, false, 0, 1)));
    TMzMoCatalog missing;
    EXPECT_FALSE(missing.LoadFromFile(u"/nonexistent/glossmere.mo"_s));
    EXPECT_FALSE(missing.ErrorString().isEmpty());
}
