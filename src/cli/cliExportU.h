#pragma once

#include <QStringList>

/// glossmere-cli export DB --format kova --out FILE: writes the whole lexicon as an export file, through the
/// export thread as the window runs it. arguments[0] is the command's own name. Returns the exit code.
int RunExportCommand(const QStringList& arguments);
