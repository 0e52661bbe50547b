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
    /// Set when the arguments make no sense; the program says it and ends.
    QString Error;
};

/// Reads the arguments after the program name: "FILE", "/f FILE" or "-F FILE" (any case), and
/// "--screenshot OUT.png [--page PAGE]". A named lexicon that does not exist is not opened.
TAppCommandLine ParseAppCommandLine(const QStringList& arguments);
