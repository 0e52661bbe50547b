/*
 * Starts the program and picks one of two paths from the command line. When a screenshot file is
 * named, the window runs without a user and the process ends with the result of the screenshot.
 * Otherwise a splash is shown while the window and the lexicon open, and the event loop takes
 * over.
 */
#include "appCommandLineU.h"
#include "appProgressWindowsU.h"
#include "appScreenshotU.h"
#include "frmMainU.h"
#include "platform/platAllocatorU.h"
#include "platform/platDataFolderU.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {
/// The splash stays at least this long, so that its version and notice can be read.
constexpr int SplashMinimumMs = 5000;

void PrintError(const QString& text) {
    std::fprintf(stderr, "glossmere: %s\n", text.toLocal8Bit().constData());
}
} // namespace

int main(int argc, char* argv[]) {
    // Comes before QApplication, so that it is done before Qt starts to allocate.
    PlAllocator::Tune();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ulvane"));
    QApplication::setApplicationName(QStringLiteral("Glossmere"));
    QApplication::setApplicationVersion(QStringLiteral(GLOSSMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("glossmere"));
    // The first argument is the program's own name and is left out.
    const TAppCommandLine commandLine = ParseAppCommandLine(QApplication::arguments().mid(1));
    if (!commandLine.Error.isEmpty()) {
        PrintError(commandLine.Error);
        // Exit code 2 stands for a bad command line, 1 for a lexicon that could not be opened.
        return 2;
    }
    TfrmMain window;
    if (!commandLine.ScreenshotFile.isEmpty()) {
        // Nobody is there to click a message box away.
        window.SetMessageSink([](TAppMessageKind, const QString& text) { PrintError(text); });
        // The sinks are in place before OpenLexicon, so that whatever it asks is answered with
        // "No" at once.
        window.SetQuestionSink([](const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; });
        window.SetUnattended(true);
        if (!commandLine.FileName.isEmpty() && !window.OpenLexicon(commandLine.FileName))
            return 1;
        return SaveScreenshot(window, commandLine);
    }
    const QString logo = QDir(PlDataFolder()).filePath(QStringLiteral("Display/logo156x235.bmp"));
    auto* splash = new TAppSplash(SplashMinimumMs, logo);
    splash->show();
    window.SetSplash(splash);
    window.show();
    if (!commandLine.FileName.isEmpty())
        window.OpenLexicon(commandLine.FileName);
    splash->WorkDone();
    return app.exec();
}
