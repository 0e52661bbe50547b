/*
 * Puts the main window into the state the command line describes and saves it as a PNG. The order
 * matters: page first, then tab, then the lookup text, which goes to whichever tab is current by
 * then, and the grab only after a round of events. The first step that fails prints its reason and
 * ends with exit code 1.
 */
#include "appScreenshotU.h"

#include "appCommandLineU.h"
#include "core/dictEntryU.h"
#include "document/dictDictionaryU.h"
#include "frmMainU.h"
#include "render/dictPageNavigatorU.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
void PrintError(const QString& text) {
    std::fprintf(stderr, "glossmere: %s\n", text.toLocal8Bit().constData());
}

bool ShowNamedPage(TfrmMain& window, const QString& page) {
    TWdPageNavigator& navigator = window.Navigator();
    // "letter:a" shows the page of "a", the 7 being the length of the prefix. Text with neither
    // prefix, or none, leaves the navigator where it stands.
    if (page.startsWith(u"letter:"_s)) {
        navigator.ShowLetterPage(page.mid(7));
    } else if (page.startsWith(u"entry:"_s)) {
        TWdEntry* entry = window.Dictionary().GetEntryFromWord(page.mid(6), false);
        if (!entry) {
            PrintError(u"no entry \""_s + page.mid(6) + u'"');
            return false;
        }
        navigator.ShowEntry(entry->ParentRecord(), entry);
    }
    window.ShowPage();
    return true;
}
} // namespace

int SaveScreenshot(TfrmMain& window, const TAppCommandLine& commandLine) {
    if (!ShowNamedPage(window, commandLine.Page))
        return 1;
    if (!commandLine.Tab.isEmpty() && !window.ShowTab(commandLine.Tab)) {
        PrintError(u"no tab \""_s + commandLine.Tab + u"\" in this lexicon"_s);
        return 1;
    }
    if (!commandLine.Lookup.isEmpty())
        window.TypeInTab(commandLine.Lookup);
    window.show();
    // Layout and the pictures of the page settle in the event loop.
    QApplication::processEvents();
    if (!window.grab().save(commandLine.ScreenshotFile, "PNG")) {
        PrintError(commandLine.ScreenshotFile + u": cannot be written"_s);
        return 1;
    }
    return 0;
}
