#pragma once

#include <QIODevice>
#include <QStringList>

/// "glossmere-cli sort": reads words one per line (UTF-8) from standard input and prints them in
/// the order of the chosen sorting. args are the arguments after the word "sort". Returns the
/// exit code: 0 on success, 1 when the sorting cannot be set up (an ICU rule error), 2 for a
/// usage error.
int RunSortCommand(const QStringList& args);

/// The same on given devices, so that it can run inside a test.
int RunSortCommand(const QStringList& args, QIODevice& in, QIODevice& out, QIODevice& err);
