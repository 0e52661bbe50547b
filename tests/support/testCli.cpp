#include "testCli.h"

#include <QProcess>

TCliRun RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(GLOSSMERE_CLI), arguments);
    // Loads of the largest shared lexicons under the sanitizers take a while.
    process.waitForFinished(300000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
