#pragma once

#include <QCommandLineParser>
#include <QStringList>

class TWdDictionary;
class TWdMainPageSource;
class TWdPageNavigator;

/// --whole-words and --vernacular-only, the Search tab's options.
void AddSearchOptions(QCommandLineParser& parser);

/// Runs the search of --search and shows what the window shows after it: the entry it selects, the page
/// of the group it selects, or a blank page when nothing was found. Prints the engine's message and returns
/// false for a text that makes no valid pattern.
bool ShowSearchPage(const QCommandLineParser& parser, TWdDictionary& dict, TWdMainPageSource& source,
                    TWdPageNavigator& navigator);

/// "search DB TEXT": the Search tab's groups, each caption followed by its records' lines.
int RunSearchCommand(const QStringList& arguments);
