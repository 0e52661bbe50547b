/*
 * Sets up the allocator and the Qt application's identity, then passes the arguments to RunCli,
 * whose result becomes the exit code.
 */
#include "cliCommandsU.h"
#include "cliLoadU.h"
#include "platform/platAllocatorU.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    PlAllocator::Tune();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ulvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Glossmere"));
    SetLexiconsLeftToProcessEnd(true);
    return RunCli(QCoreApplication::arguments());
}
