#pragma once

#include <QStringList>

/// Runs one glossmere-cli command line (arguments include the program name) and returns the exit code.
int RunCli(const QStringList& arguments);
