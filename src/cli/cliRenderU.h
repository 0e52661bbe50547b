#pragma once

#include <QString>
#include <QStringList>

class TWdDictionary;
class TWdEntry;

/// The entry a command names as HEADWORD or HEADWORD:HOMONYM: a main entry whose name matches (exactly,
/// else ignoring case) with that homonym number, else a subentry of that name; null when none.
TWdEntry* FindEntryByHeadword(const TWdDictionary& dict, const QString& headwordAndHomonym);

/// The main entry of the record at that line (from 1) of what "list" prints; null when there is none.
TWdEntry* FindEntryByRecordNumber(const TWdDictionary& dict, const QString& number);

/// "render DB (HEADWORD[:HOMONYM] | --record N) [--out FILE] [--links] [--width PIXELS]": the entry page's
/// HTML.
int RunRenderCommand(const QStringList& arguments);
