#pragma once

#include <QCommandLineParser>
#include <QString>

class TWdDictionary;
class TWdMainPageSource;
class TWdPageNavigator;

/// The options that name a page other than an entry: --letter, --category, --search (with --whole-words
/// and --vernacular-only), --index LANG (the item is the positional argument), --home.
void AddPageOptions(QCommandLineParser& parser);
/// Whether the options name one of those pages.
bool IsOtherPageRequested(const QCommandLineParser& parser);

/// Shows in the navigator the page the options name, as the window shows it; `word` is the headword, or
/// the index item with --index. Prints why not and returns false.
bool ShowRequestedPage(const QCommandLineParser& parser, TWdDictionary& dict, TWdMainPageSource& source,
                       TWdPageNavigator& navigator, const QString& word);

/// "follow DB PAGE-OPTIONS LINK": what a click on LINK of that page does.
int RunFollowCommand(const QStringList& arguments);
