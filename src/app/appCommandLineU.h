#pragma once

#include <QString>
#include <QStringList>

/// What the program was started with: the lexicon to open and, for a picture of the window, where to
/// save it and which page to show.
struct TAppCommandLine {
    /// The lexicon to open; empty opens none.
    QString FileName;
    /// With --screenshot: the PNG the window is rendered to, after which the program ends.
    QString ScreenshotFile;
    /// With --page: "home", "letter:L" or "entry:WORD".
    QString Page = QStringLiteral("home");
    /// With --tab: the left tab shown, "lexicon", "category", "search" or "index:LANG" (a language's name
    /// or code); empty leaves the Lexicon tab.
    QString Tab;
    /// With --lookup: typed into the lookup box of the tab shown (the search box on the Search tab, which
    /// then searches).
    QString Lookup;
    /// Set when the arguments make no sense; the program says it and ends.
    QString Error;
};

/// Reads the arguments after the program name: "FILE", "/f FILE" or "-F FILE" (any case), and
/// "--screenshot OUT.png [--page PAGE] [--tab TAB] [--lookup TEXT]". A named lexicon that does not exist is
/// not opened.
TAppCommandLine ParseAppCommandLine(const QStringList& arguments);
