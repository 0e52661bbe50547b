#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <thread>

namespace {

/// A lexicon of plain ASCII with LF line ends, large enough that its save writes in several pieces. A
/// save gives it a UTF-8 byte-order mark and CR LF line ends, so the old file and the new differ.
QByteArray MakeLexicon(int records) {
    QByteArray bytes = "\\_sh v3.0  400  QRV\n\n";
    for (int i = 0; i < records; ++i)
        bytes += "\\lx word" + QByteArray::number(i) + "\n\\ps n\n\\ge the gloss of word " +
                 QByteArray::number(i) +
                 " in this lexicon\n\\de a definition long enough to fill the file\n\n";
    return bytes;
}

bool IsOpenForWriting(qint64 pid, const QString& fd) {
    QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : info.readAll().split('\n'))
        if (line.startsWith("flags:"))
            return (line.mid(6).trimmed().toInt(nullptr, 8) & O_ACCMODE) != O_RDONLY;
    return false;
}

/// How many bytes the child has written to a file of the folder that it holds open for writing: the one
/// that is to take the database's place (it may have no name yet), or the database itself were it written
/// in place; -1 when there is none.
qint64 BytesBeingSaved(qint64 pid, const QDir& folder) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (!QFile::symLinkTarget(fds.filePath(fd)).startsWith(folder.path() + QLatin1Char('/')) ||
            !IsOpenForWriting(pid, fd))
            continue;
        struct stat info {};
        if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &info) == 0)
            return info.st_size;
    }
    return -1;
}

void RemoveAllBut(const QDir& folder, const QString& database) {
    for (const QString& name : folder.entryList(QDir::Files))
        if (name != database)
            QFile::remove(folder.filePath(name));
}

} // namespace

TEST(KillDuringSaveTest, DatabaseIsAlwaysTheOldFileOrTheNewOneWhole) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString name = QStringLiteral("lex.db");
    const QByteArray before = MakeLexicon(5000);
    const QByteArray after = "\xEF\xBB\xBF" + QByteArray(before).replace("\n", "\r\n");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    constexpr int kRuns = 6;
    int killedWhileWriting = 0;
    for (int run = 0; run < kRuns; ++run) {
        ASSERT_TRUE(WriteAllBytes(folder.filePath(name), before));
        // Killed once the file being written holds a random number of bytes, a random moment later; the
        // last save is left to finish.
        const qint64 threshold = run + 1 < kRuns
                                     ? std::uniform_int_distribution<qint64>(0, after.size() - 1)(random)
                                     : after.size() + 1;
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(random));
        QProcess child;
        child.start(QStringLiteral(GLOSSMERE_CLI), {QStringLiteral("save"), folder.filePath(name)});
        ASSERT_TRUE(child.waitForStarted());
        while (child.state() == QProcess::Running && !child.waitForFinished(0)) {
            const qint64 written = BytesBeingSaved(child.processId(), folder);
            if (written >= 0 && written >= threshold) {
                std::this_thread::sleep_for(delay);
                ::kill(pid_t(child.processId()), SIGKILL);
                ++killedWhileWriting;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        child.waitForFinished();
        const QByteArray bytes = ReadAllBytes(folder.filePath(name));
        EXPECT_TRUE(bytes == before || bytes == after)
            << "run " << run << ": " << bytes.size() << " bytes, neither the old file nor the new";
        RemoveAllBut(folder, name);
    }
    // The kills must have met saves under way, or the test showed nothing.
    EXPECT_GT(killedWhileWriting, 0);
    RecordProperty("killedWhileWriting", killedWhileWriting);
}
