#pragma once

#include <QStringList>

int RunCheckCommand(const QStringList& arguments);
int RunIndexCommand(const QStringList& arguments);
int RunDumpCommand(const QStringList& arguments);
