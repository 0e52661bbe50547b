#include "appCommandLineU.h"
#include "appScreenshotU.h"
#include "frmMainU.h"
#include "platform/platAllocatorU.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    PlAllocator::Tune();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ulvane"));
    QApplication::setApplicationName(QStringLiteral("Glossmere"));
    const TAppCommandLine commandLine = ParseAppCommandLine(QApplication::arguments().mid(1));
    if (!commandLine.Error.isEmpty()) {
        std::fprintf(stderr, "glossmere: %s\n", commandLine.Error.toLocal8Bit().constData());
        return 2;
    }
    TfrmMain window;
    const bool screenshot = !commandLine.ScreenshotFile.isEmpty();
    if (screenshot) {
        // Nobody is there to click a message box away.
        window.SetMessageSink([](TAppMessageKind, const QString& text) {
            std::fprintf(stderr, "glossmere: %s\n", text.toLocal8Bit().constData());
        });
    } else {
        window.show();
    }
    if (!commandLine.FileName.isEmpty() && !window.LoadLexicon(commandLine.FileName) && screenshot)
        return 1;
    if (screenshot)
        return SaveScreenshot(window, commandLine);
    return app.exec();
}
