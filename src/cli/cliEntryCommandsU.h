#pragma once

#include <QString>
#include <QStringList>

class TWdDictionary;
class TWdIndexRecords;

int RunCheckCommand(const QStringList& arguments);
int RunIndexCommand(const QStringList& arguments);
int RunDumpCommand(const QStringList& arguments);

/// The index of a writing system named by output name or language code; "pos" for the part-of-speech index.
TWdIndexRecords* FindIndexByName(TWdDictionary& dict, const QString& name);
