#include "cliCommandsU.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ulvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Glossmere"));
    return RunCli(QCoreApplication::arguments());
}
