#pragma once

#include <QString>
#include <QStringList>

class TWdDictionary;
class TWdEntry;

/// The entry a command names as HEADWORD or HEADWORD:HOMONYM: a main entry whose name matches (exactly,
/// else ignoring case) with that homonym number, else a subentry of that name; null when none.
TWdEntry* FindEntryByHeadword(const TWdDictionary& dict, const QString& headwordAndHomonym);

/// "render DB HEADWORD[:HOMONYM] [--out FILE] [--links] [--width PIXELS]": the entry page's HTML.
int RunRenderCommand(const QStringList& arguments);
