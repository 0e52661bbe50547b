#pragma once

#include <QString>
#include <QStringList>

/// What one run of glossmere-cli printed and returned.
struct TCliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the command-line program built with the tests, as a user would.
TCliRun RunCli(const QStringList& arguments);
