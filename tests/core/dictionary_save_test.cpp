/*
 * Writes a lexicon to a temporary file, loads it, saves it and compares the bytes on disk with
 * what should be there. The cases cover line ends, encodings and byte order marks, an edited
 * record, and file permissions. Two further cases make the save fail, and they expect an untouched
 * file, an error text and a dictionary that still needs saving. The last one writes a new lexicon
 * instead of saving a loaded one.
 */
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace {
// Expects text with bare LF line ends. A line that already ends in CR LF would come out with two
// CRs.
QByteArray Crlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}
} // namespace

TEST(DictionarySaveTest, WritesHeaderAndRecordsBackWithCrLf) {
    // LF line ends, a header with the field-data program's line, text after the record line,
    // an unknown marker and a last line without a line end.
    const QByteArray original =
        "\\_sh v3.0  400  QRV\n\n\\lx ba\n  stray text\n\\zz unknown\n\n\\lx di\n\\ge go";
    TTestLexicon lexicon(original);
    TWdDictionary& dict = lexicon.Load(false);
    ASSERT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();
    EXPECT_EQ(dict.HeaderLines(), (QStringList{"\\_sh v3.0  400  QRV", ""}));
    EXPECT_EQ(dict.Source().Encoding.Name(), QStringLiteral("windows-1252"));
    ASSERT_TRUE(dict.SaveToFile());
    // The added "\n" stands for the line end that the last line lacks in the original. Everything
    // else comes back in place, including the stray text and the unknown marker, and no byte order
    // mark is added to this windows-1252 file.
    EXPECT_EQ(lexicon.Bytes(), Crlf(original + "\n"));
}

TEST(DictionarySaveTest, EditedRecordIsFollowedByExactlyOneEmptyLine) {
    TTestLexicon lexicon("\\lx ba\r\n\\ge father\r\n\r\n\r\n\\lx di\r\n\\ge go\r\n\r\n");
    TWdDictionary& dict = lexicon.Load();
    TWdEntryRecord* first = dict.Records()[0];
    // The edited lines are set up first and then filled. They hold no empty line, so the one after
    // the record in the saved file comes from the save.
    first->InitEditedLines();
    *first->EditedLines() << "\\lx ba"
                          << "\\ge father (edited)";
    dict.SetNeedsSave(true);
    ASSERT_TRUE(dict.SaveToFile());
    EXPECT_FALSE(dict.NeedsSave());
    // The two empty lines after the first record shrink to one because that record was edited. The
    // second record keeps its own lines. The text is plain ASCII, yet the saved file starts with
    // the UTF-8 byte order mark.
    EXPECT_EQ(lexicon.Bytes(),
              QByteArray("\xEF\xBB\xBF\\lx ba\r\n\\ge father (edited)\r\n\r\n\\lx di\r\n\\ge go\r\n\r\n"));
}

TEST(DictionarySaveTest, EncodingsRoundTripByteForByte) {
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        // Every high byte of windows-1252, undefined ones included.
        {"cp1252",
         [] {
             QByteArray b = "\\lx ";
             // The counter is an int because a char could not reach the end value 0x100. The 128
             // bytes start with 0x80, which cannot begin a UTF-8 character, so the text does not
             // pass for UTF-8.
             for (int c = 0x80; c < 0x100; ++c)
                 b.append(char(c));
             return b + "\r\n\\ge x\r\n";
         }()},
        {"utf16be",
         QByteArray("\xFE\xFF") + TMzTextEncoding::Utf16BE().Encode(u"\\lx \u014Ba\r\n\\ge x\r\n")},
        {"utf16le",
         QByteArray("\xFF\xFE") + TMzTextEncoding::Utf16LE().Encode(u"\\lx \u014Ba\r\n\\ge x\r\n")},
        {"utf8bom", "\xEF\xBB\xBF\\lx \xC5\x8B"
                    "a\r\n\\ge x\r\n"},
    };
    for (const Case& c : cases) {
        TTestLexicon lexicon(c.bytes);
        TWdDictionary& dict = lexicon.Load();
        ASSERT_EQ(dict.Records().Count(), 1) << c.name;
        ASSERT_TRUE(dict.SaveToFile()) << c.name;
        EXPECT_EQ(lexicon.Bytes(), c.bytes) << c.name;
    }
}

TEST(DictionarySaveTest, Utf8LexiconGainsAByteOrderMark) {
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // escape \x8B.
    TTestLexicon lexicon("\\lx \xC5\x8B"
                         "a\r\n");
    TWdDictionary& dict = lexicon.Load();
    EXPECT_TRUE(dict.Settings().IsUtf8());
    EXPECT_EQ(dict.Records()[0]->RecordName(), QString::fromUtf8("ŋa"));
    ASSERT_TRUE(dict.SaveToFile());
    EXPECT_EQ(lexicon.Bytes(), QByteArray("\xEF\xBB\xBF\\lx \xC5\x8B"
                                          "a\r\n"));
}

TEST(DictionarySaveTest, ReadOnlyDatabaseIsNotWrittenAndStaysDirty) {
    // Declared before the scope that installs it, so it is destroyed only after the scope has
    // ended.
    TPlFakeFileSystem fs;
    TPlScopedServices scope({&fs});
    TTestLexicon lexicon("\\lx ba\n");
    TWdDictionary& dict = lexicon.Load();
    fs.SetPermissions(lexicon.Path(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    dict.SetNeedsSave(true);
    EXPECT_FALSE(dict.SaveToFile());
    EXPECT_TRUE(dict.NeedsSave());
    EXPECT_TRUE(dict.SaveError().contains(QStringLiteral("read only")));
    EXPECT_EQ(lexicon.Bytes(), QByteArray("\\lx ba\n"));
}

TEST(DictionarySaveTest, SaveThatRunsOutOfRoomLeavesTheOriginalWhole) {
    QByteArray original;
    // Builds 52,890 bytes, far above the limit of 4096 set below, so the write cannot finish.
    for (int i = 0; i < 2000; ++i)
        original += "\\lx word" + QByteArray::number(i) + "\r\n\\ge gloss\r\n\r\n";
    TTestLexicon lexicon(original);
    TWdDictionary& dict = lexicon.Load();
    dict.SetNeedsSave(true);
    // A file size limit makes the write fail part-way, as a full disk would.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process. While it is ignored, the write past the limit
    // returns an error instead, so it must be ignored before the limit is lowered.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit changes. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = dict.SaveToFile();
    // The limit and the handler are restored before any check runs, because the limit holds for
    // every file the process writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(dict.SaveError().isEmpty());
    EXPECT_TRUE(dict.NeedsSave());
    EXPECT_EQ(lexicon.Bytes(), original);
}

TEST(DictionarySaveTest, SaveKeepsThePermissionsOfTheFile) {
    TTestLexicon lexicon("\\lx ba\r\n");
    TWdDictionary& dict = lexicon.Load();
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(lexicon.Path(), mode));
    ASSERT_TRUE(dict.SaveToFile());
    // On Unix, Qt also reports the rights of the current user as the User bits. They are masked
    // out because the mode set above names only owner and group.
    EXPECT_EQ(QFile::permissions(lexicon.Path()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);
}

TEST(DictionarySaveTest, NewLexiconSkeleton) {
    TTestLexicon lexicon("");
    TWdDictionary& dict = lexicon.Dictionary();
    // The test does not create "new/folder" itself, so writing the lexicon has to make the path
    // too.
    dict.SetDatabaseFileName(lexicon.Folder() + QStringLiteral("/new/folder/lexicon.db"));
    ASSERT_TRUE(dict.WriteNewLexicon());
    const QByteArray bytes = ReadAllBytes(dict.DatabaseFileName());
    EXPECT_TRUE(bytes.startsWith(
        "\\_sh v3.0  400  QRV\r\n\\_DateStampHasFourDigitYear\r\n\r\n\\lx Record name goes here\r\n"));
    EXPECT_TRUE(bytes.endsWith("\\dt Date last edited\r\n"));
}
