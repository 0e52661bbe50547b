/*
 * Takes eight real databases through a load and a save and expects the same content back. For each
 * one the test copies its folder, reads the copy into a fresh dictionary, checks what was
 * detected, writes the lines to a temporary file and compares bytes. Only the source bytes are
 * normalised, so the writer itself must produce the mark and the line ends.
 */
#include "base/dictProgressU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"
#include "testLexicon.h"
#include "testSupport.h"
#include "text/classAtomicFileU.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// What saving may change: CR LF line ends, a line end after the last line, a UTF-8 byte-order mark.
QByteArray Normalised(QByteArray bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        bytes.prepend("\xEF\xBB\xBF");
    // CR LF has to be folded before a lone CR, or one line end would become two: "a\r\nb\rc" turns
    // into "a\nb\nc" here and gets its CR LF back in the last step.
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    return bytes.replace("\n", "\r\n");
}
} // namespace

TEST(SharedDataTest, EveryDatabaseLoadsAndSavesBackUnchanged) {
    struct Case {
        const char* file;
        const char* marker;
        int records;
    } cases[] = {
        {"hdi/db.sfm", "lx", 1682},        {"teop/db.sfm", "lx", 6488},
        {"chintang/db.sfm", "lex", 10825}, {"kalamang/db.sfm", "lx", 3832},
        {"nen/db.sfm", "lx", 5162},        {"sanzhi/db.sfm", "lx", 5533},
        {"tseltal/db.sfm", "lxid", 8109},  {"tseltal/examples.sfm", "ref", 12446},
    };
    SKIP_WITHOUT_SHARED_DATA();
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // "tseltal/examples.sfm" splits into the folder "tseltal" to copy and the file
        // "examples.sfm" inside the copy.
        const auto copy = CopySharedLexicon(QString::fromLatin1(c.file).section(u'/', 0, 0));
        const QString path = copy->Path(QString::fromLatin1(c.file).section(u'/', 1));
        TWdDictionary dict;
        dict.SetDatabaseFileName(path);
        TWdProgress progress;
        ASSERT_TRUE(dict.ReadFromFile(progress)) << c.file;
        EXPECT_EQ(dict.Settings().FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme),
                  QString::fromLatin1(c.marker))
            << c.file;
        if (c.records > 0)
            EXPECT_EQ(dict.Records().Count(), c.records) << c.file;
        EXPECT_EQ(dict.Source().Encoding.Name(), QStringLiteral("UTF-8")) << c.file;
        const QString out = dir.filePath(QStringLiteral("out.sfm"));
        ASSERT_TRUE(SaveLinesAtomically(out, dict.BuildSaveLines(), dict.Source().Encoding));
        EXPECT_EQ(ReadAllBytes(out), Normalised(ReadAllBytes(path))) << c.file;
    }
}
