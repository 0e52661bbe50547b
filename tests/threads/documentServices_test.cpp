/*
 * Checks that the services handed to a document hold for that document while the process's own
 * stay as they were. One test loads the same file on two threads under different code pages, the
 * other follows how a document's services are completed from the process's and when Platform()
 * answers with them.
 */
#include "base/dictProgressU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platServicesU.h"
#include "testSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
TPlServices WithCodePage(const QString& codePage) {
    TPlServices services;
    services.CodePage = codePage;
    return services;
}
} // namespace

// Two documents read the same legacy bytes at once, each in the code page it was handed; the process's
// own choice is left alone.
TEST(DocumentServicesTest, EachDocumentReadsInItsOwnCodePageOnItsOwnThread) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("legacy.db"));
    // The byte 0xE9 is é in windows-1252 and й in windows-1251, so the name read tells which code
    // page was used.
    WriteAllBytes(database, "\\lx caf\xe9\r\n\\ge coffee\r\n");

    // Thread stands last so that it is destroyed first: a failed ASSERT may leave a load running,
    // and its dictionary and progress must outlive it.
    struct TLoad {
        TWdDictionary Dict;
        TWdProgress Progress;
        TWdLoadDictionaryThread Thread;
    };
    TLoad western;
    TLoad cyrillic;
    western.Dict.SetServices(WithCodePage(QStringLiteral("windows-1252")));
    cyrillic.Dict.SetServices(WithCodePage(QStringLiteral("windows-1251")));
    for (TLoad* load : {&western, &cyrillic}) {
        load->Dict.SetDatabaseFileName(database);
        load->Thread.Dictionary = &load->Dict;
        load->Thread.Progress = &load->Progress;
        load->Thread.Start();
    }
    // Waiting starts after both loads have, so that they can overlap.
    for (TLoad* load : {&western, &cyrillic}) {
        load->Thread.WaitFor();
        ASSERT_TRUE(load->Thread.Result());
        ASSERT_EQ(load->Dict.Records().Count(), 1);
    }
    EXPECT_EQ(western.Dict.Records().Items(0)->RecordName(), QString::fromUtf8("café"));
    EXPECT_EQ(cyrillic.Dict.Records().Items(0)->RecordName(), QString::fromUtf8("cafй"));
    EXPECT_TRUE(Platform().CodePage.isEmpty());
}

TEST(DocumentServicesTest, ServicesLeftEmptyKeepTheProcessChoice) {
    TPlServices process;
    process.PassPhrase = QStringLiteral("process phrase");
    const TPlScopedServices scope(process);
    TWdDictionary dict;
    dict.SetServices(WithCodePage(QStringLiteral("windows-1251")));
    ASSERT_NE(dict.Services(), nullptr);
    EXPECT_EQ(dict.Services()->CodePage, QStringLiteral("windows-1251"));
    EXPECT_EQ(dict.Services()->PassPhrase, QStringLiteral("process phrase"));
    EXPECT_EQ(dict.Services()->FileSystem, Platform().FileSystem);
    {
        // Platform() answers with the document's services while this guard lives; the braces end
        // it before the last check.
        const TPlServicesInUse inUse(dict.Services());
        EXPECT_EQ(Platform().CodePage, QStringLiteral("windows-1251"));
    }
    EXPECT_TRUE(Platform().CodePage.isEmpty());
}
