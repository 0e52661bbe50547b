#pragma once

#include <QJsonArray>

class TWdDictionary;

/// Every record's entry in display order, with its senses and typed fields: enough to compare two loads.
QJsonArray DumpEntries(TWdDictionary& dict);
/// The same as indented text, one fact per line.
QString DumpEntriesAsText(const QJsonArray& entries);
