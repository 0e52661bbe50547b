/*
 * The info, list and save commands, each returning its exit code.
 */
#pragma once

#include <QStringList>

int RunInfoCommand(const QStringList& arguments);
int RunListCommand(const QStringList& arguments);
int RunSaveCommand(const QStringList& arguments);
