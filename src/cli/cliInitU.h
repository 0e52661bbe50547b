#pragma once

#include <QStringList>

/// glossmere-cli init DB: writes the configuration file of a database that has none, set up as the
/// first-time configuration sets it up before the user changes anything. arguments[0] is the command's
/// own name. Returns the exit code.
int RunInitCommand(const QStringList& arguments);
