/*
 * Turns the argument list into a TAppCommandLine in one pass that stops at the first error. Option
 * values go straight into the result, while the lexicon's name waits in a local until the loop is
 * over. Only then is it looked up on disk and mapped to the database to open.
 */
#include "appCommandLineU.h"

#include "appLexiconFileU.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
/// "/f", "-f", "/F", "-F": the next argument is the lexicon.
bool IsFileSwitch(const QString& argument) {
    return argument.size() == 2 && (argument[0] == u'/' || argument[0] == u'-') &&
           argument[1].toLower() == u'f';
}

/// The value of an option that needs one; an error when it is missing.
bool TakeValue(const QStringList& arguments, qsizetype& i, QString& value, TAppCommandLine& result) {
    // Moves i onto the value, so the caller's loop does not read it again as an argument. Whatever
    // follows is taken, even text that starts with dashes.
    if (i + 1 >= arguments.size()) {
        result.Error = arguments[i] + u" needs a value"_s;
        return false;
    }
    value = arguments[++i];
    return true;
}

bool IsKnownPage(const QString& page) {
    // 7 and 6 are the prefix lengths: "letter:" alone is refused, "letter:a" passes.
    return page == u"home"_s || (page.startsWith(u"letter:"_s) && page.size() > 7) ||
           (page.startsWith(u"entry:"_s) && page.size() > 6);
}
bool IsKnownTab(const QString& tab) {
    return tab == u"lexicon"_s || tab == u"category"_s || tab == u"search"_s ||
           (tab.startsWith(u"index:"_s) && tab.size() > 6);
}
} // namespace

TAppCommandLine ParseAppCommandLine(const QStringList& arguments) {
    TAppCommandLine result;
    QString named;
    bool switchGiven = false;
    for (qsizetype i = 0; i < arguments.size() && result.Error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--screenshot"_s) {
            TakeValue(arguments, i, result.ScreenshotFile, result);
        } else if (argument == u"--page"_s) {
            if (TakeValue(arguments, i, result.Page, result) && !IsKnownPage(result.Page))
                result.Error = u"unknown page \""_s + result.Page + u"\": home, letter:L or entry:WORD"_s;
        } else if (argument == u"--tab"_s) {
            if (TakeValue(arguments, i, result.Tab, result) && !IsKnownTab(result.Tab))
                result.Error =
                    u"unknown tab \""_s + result.Tab + u"\": lexicon, category, search or index:LANG"_s;
        } else if (argument == u"--lookup"_s) {
            TakeValue(arguments, i, result.Lookup, result);
        } else if (IsFileSwitch(argument)) {
            // The first switch decides; with nothing after it no lexicon is named.
            if (!switchGiven)
                named = i + 1 < arguments.size() ? arguments[i + 1] : QString();
            switchGiven = true;
            // Steps over the name after a later switch as well, so it is never read as an option.
            ++i;
        } else if (argument.startsWith(u"--"_s)) {
            result.Error = u"unknown option "_s + argument;
        } else if (!switchGiven && named.isEmpty()) {
            // The first plain name counts, and a switch overrides it: "a.db /f b.db" names b.db.
            named = argument;
        }
    }
    // A missing file is an error only for a screenshot; otherwise FileName just stays empty. An
    // earlier error is kept.
    if (!named.isEmpty() && QFileInfo(named).isFile())
        result.FileName = LexiconDatabaseFor(named);
    else if (!named.isEmpty() && !result.ScreenshotFile.isEmpty() && result.Error.isEmpty())
        result.Error = named + u": no such file"_s;
    return result;
}
