#pragma once

#include <QStringList>

/// "lookup DB TEXT": the record the Lexicon list's lookup box selects for TEXT.
int RunLookupCommand(const QStringList& arguments);
