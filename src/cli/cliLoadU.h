#pragma once

#include <QCommandLineParser>
#include <QString>
#include <memory>

class TWdDictionary;
struct TPlServices;

/// Options every command that opens a lexicon understands.
void AddLoadOptions(QCommandLineParser& parser);

/// Puts the choices of the options (--codepage) into `services`, for the document; false (after printing
/// why) for a code page ICU does not know.
bool ServicesFromOptions(const QCommandLineParser& parser, TPlServices* services);

/// Ends a command's use of its lexicon: releases its edit lock and frees it, or, in a program that is about
/// to end anyway, leaves the memory to the end of the process, since freeing a large lexicon's millions of
/// objects takes a good part of a short command's time.
struct TCliLexiconRelease {
    void operator()(TWdDictionary* dictionary) const;
};
using TCliLexicon = std::unique_ptr<TWdDictionary, TCliLexiconRelease>;
/// Set by the program; tests, which run many commands in one process, leave it off.
void SetLexiconsLeftToProcessEnd(bool leave);

/// Opens the lexicon named on the command line with the load thread, as the window does.
/// On failure prints one line naming the file to standard error and returns null.
TCliLexicon LoadLexicon(const QCommandLineParser& parser, const QString& fileName,
                        QStringList* captions = nullptr);
/// Loads without judging the result: the document comes back with its errors, even fatal ones; null only
/// when the file cannot be read at all (reported).
TCliLexicon LoadLexiconForCheck(const QCommandLineParser& parser, const QString& fileName);

/// Parses a command's arguments; prints usage for --help or an error. Returns -1 to go on, else an exit code.
/// A command whose last arguments may be left out gives the most it takes as `maxPositionalCount`.
int ParseCommand(QCommandLineParser& parser, const QStringList& arguments, const QString& description,
                 int positionalCount, int maxPositionalCount = -1);

void PrintLine(const QString& text);
void PrintError(const QString& text);
