/*
 * Turns the page options of a command line into a page shown in a navigator, and tells what a
 * click on a link of that page does. A command registers the options, parses its arguments, opens
 * the lexicon and builds a navigator on a page source; ShowRequestedPage then picks one page and
 * looks up its category, index item or entry by the text given. RunFollowCommand takes this whole
 * path, passes the link to the navigator and prints the returned action as one line. A lookup that
 * finds nothing gives null, which becomes a printed error and exit code 1.
 */
#include "cliPagesU.h"

#include "cliEntryCommandsU.h"
#include "cliLoadU.h"
#include "cliRenderU.h"
#include "cliSearchU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictPageNavigatorU.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Compares the category itself before going into its subcategories, so a parent that matches in
// one of its forms wins over a match deeper down. The first word of the domain name counts too:
// "1.2 Sky" is found by "1.2" as well as by the whole name.
TWdCategory* FindCategoryIn(TWdCategory* category, const QString& name, const QString& interfaceLanguage) {
    if (category->SemanticIndex().compare(name, Qt::CaseInsensitive) == 0 ||
        category->DomainName().compare(name, Qt::CaseInsensitive) == 0 ||
        category->DomainName().section(u' ', 0, 0).compare(name, Qt::CaseInsensitive) == 0 ||
        category->DisplayNames().GetDisplayName(interfaceLanguage).compare(name, Qt::CaseInsensitive) == 0 ||
        category->IndexAndDisplayName(interfaceLanguage).compare(name, Qt::CaseInsensitive) == 0)
        return category;
    for (int i = 0; i < category->Count(); ++i)
        if (TWdCategory* found = FindCategoryIn(category->Items(i), name, interfaceLanguage))
            return found;
    return nullptr;
}

/// A category by its number ("1.2", also the code's first word), its domain name or its display name, depth
/// first.
TWdCategory* FindCategory(TWdDictionary& dict, const QString& name) {
    TWdCategories& categories = dict.Categories();
    // The whole tree under one top category is searched before the next one, so among several
    // categories of the same name the first in tree order is taken.
    for (int i = 0; i < categories.Count(); ++i)
        if (TWdCategory* found = FindCategoryIn(categories.Items(i), name, dict.InterfaceLanguage()))
            return found;
    return nullptr;
}

/// An index item by its word, exactly or else ignoring case, with ":N" for homonym N.
TWdIndexRecord* FindIndexItem(TWdIndexRecords& index, const QString& wordAndHomonym) {
    QString word = wordAndHomonym;
    // -1 stands for no homonym asked for; any item with the right word then fits.
    int homonym = -1;
    // "bank:2" becomes the word "bank" and homonym 2. What follows the last colon must be a
    // number, so "a:b" stays one word, and a colon at the very start is part of the word.
    if (const qsizetype colon = word.lastIndexOf(u':'); colon > 0) {
        bool ok = false;
        const int number = word.mid(colon + 1).toInt(&ok);
        if (ok) {
            homonym = number;
            word = word.left(colon);
        }
    }
    // The exact pass covers the whole index before case is ignored, so "Polish" finds its own item
    // even when "polish" stands earlier in the index.
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int i = 0; i < index.Count(); ++i) {
            TWdIndexRecord* item = index.Items(i);
            if (item->RecordName().compare(word, cs) == 0 && (homonym < 0 || item->HomonymIndex() == homonym))
                return item;
        }
    return nullptr;
}

// Needs two lookups to succeed, the index by the value of --index and then the item by `word`;
// each failure has its own message. The navigator is touched only after both.
bool ShowIndexPage(const QCommandLineParser& parser, TWdDictionary& dict, TWdPageNavigator& navigator,
                   const QString& word) {
    TWdIndexRecords* index = FindIndexByName(dict, parser.value(u"index"_s));
    if (!index) {
        PrintError(u"no index \""_s + parser.value(u"index"_s) + u'"');
        return false;
    }
    TWdIndexRecord* item = word.isEmpty() ? nullptr : FindIndexItem(*index, word);
    if (!item) {
        PrintError(u"no item \""_s + word + u"\" in that index"_s);
        return false;
    }
    navigator.ShowIndexRecord(item, item->RecordName());
    return true;
}

// These words are the first column of what "follow" prints, so changing one changes the command's
// output. A new kind needs a case here, or its column stays empty.
QString ActionKindName(TWdLinkActionKind kind) {
    using K = TWdLinkActionKind;
    switch (kind) {
    case K::laNothing:
        return u"nothing"_s;
    case K::laLetterPage:
        return u"letter"_s;
    case K::laOpenCommand:
        return u"open-command"_s;
    case K::laInfoPage:
        return u"info-page"_s;
    case K::laPlaySound:
        return u"play-sound"_s;
    case K::laShowPicture:
        return u"show-picture"_s;
    case K::laEntry:
        return u"entry"_s;
    case K::laCategory:
        return u"category"_s;
    case K::laSelectWord:
        return u"select-word"_s;
    case K::laLoadFile:
        return u"load-file"_s;
    case K::laAnchor:
        return u"anchor"_s;
    case K::laOpenExternally:
        return u"open-externally"_s;
    case K::laRefused:
        return u"refused"_s;
    }
    return {};
}

/// The action as one line: its kind, TAB, what it acts on.
QString DescribeAction(const TWdLinkAction& action, const TWdDictionary& dict) {
    using K = TWdLinkActionKind;
    // The kind decides which field of the action is read: Entry, Category, File or Message, and
    // Text for the kinds without a case of their own.
    QString detail;
    switch (action.Kind) {
    case K::laEntry: {
        // The action may carry no record; the one the entry belongs to then supplies the homonym
        // number and the headword.
        const TWdEntryRecord* record = action.Record ? action.Record : action.Entry->ParentRecord();
        detail = action.Entry->Name();
        // A main entry is written the way FindEntryByHeadword reads it, "bank:2" for homonym 2 and
        // plain "bank" for number 0. A subentry gets a further column with its record instead:
        // "bank on", TAB, "in bank".
        if (action.Entry->IsMainEntry() && record && record->HomonymIndex() > 0)
            detail += u':' + QString::number(record->HomonymIndex());
        if (!action.Entry->IsMainEntry() && record)
            detail += u"\tin "_s + record->RecordName();
        break;
    }
    case K::laCategory:
        detail = action.Category->IndexAndDisplayName(dict.InterfaceLanguage());
        break;
    case K::laPlaySound:
    case K::laShowPicture:
    case K::laLoadFile:
        detail = QDir::toNativeSeparators(action.File);
        break;
    case K::laRefused:
        detail = action.Message;
        break;
    default:
        detail = action.Text;
        break;
    }
    // Without a detail the line is the bare kind, with no TAB after it.
    return detail.isEmpty() ? ActionKindName(action.Kind) : ActionKindName(action.Kind) + u'\t' + detail;
}
} // namespace

// Registers the search options as well, so a command that calls this must not also call
// AddSearchOptions: QCommandLineParser rejects an option name it already has. The option "record",
// which ShowRequestedPage asks about, is left to the command to add.
void AddPageOptions(QCommandLineParser& parser) {
    parser.addOption({u"letter"_s, u"The page of all entries beginning with LETTER."_s, u"LETTER"_s});
    parser.addOption({u"category"_s, u"The page of a category, by number (\"1.2\") or name."_s, u"NAME"_s});
    parser.addOption({u"search"_s, u"The page the Search tab shows after searching for TEXT."_s, u"TEXT"_s});
    AddSearchOptions(parser);
    parser.addOption({u"index"_s,
                      u"The page of an item of the index of LANG; the item is the word argument."_s,
                      u"LANG"_s});
    parser.addOption({u"home"_s, u"The home page."_s});
}

// The names must stay in step with those ShowRequestedPage tests. The search refinements
// --whole-words and --vernacular-only are left out, since they name no page by themselves.
bool IsOtherPageRequested(const QCommandLineParser& parser) {
    for (const QString& name : {u"letter"_s, u"category"_s, u"search"_s, u"index"_s, u"home"_s})
        if (parser.isSet(name))
            return true;
    return false;
}

// Tests the options in a fixed order, home, letter, category, search, index, and the first one set
// decides the page; without any of them it is an entry, by --record or else by `word`. "render"
// comes here only when one of the five is set, so the entry part at the end serves "follow".
bool ShowRequestedPage(const QCommandLineParser& parser, TWdDictionary& dict, TWdMainPageSource& source,
                       TWdPageNavigator& navigator, const QString& word) {
    // The home page is shown first whatever is asked for, so it is already in place when --home
    // returns, and it is also what the navigator still holds if a later lookup fails.
    navigator.ShowHome();
    if (parser.isSet(u"home"_s))
        return true;
    if (parser.isSet(u"letter"_s)) {
        navigator.ShowLetterPage(parser.value(u"letter"_s));
        return true;
    }
    if (parser.isSet(u"category"_s)) {
        TWdCategory* category = FindCategory(dict, parser.value(u"category"_s));
        if (!category) {
            PrintError(u"no category \""_s + parser.value(u"category"_s) + u'"');
            return false;
        }
        navigator.ShowCategory(category);
        return true;
    }
    if (parser.isSet(u"search"_s))
        return ShowSearchPage(parser, dict, source, navigator);
    if (parser.isSet(u"index"_s))
        return ShowIndexPage(parser, dict, navigator, word);
    TWdEntry* entry = parser.isSet(u"record"_s) ? FindEntryByRecordNumber(dict, parser.value(u"record"_s))
                                                : FindEntryByHeadword(dict, word);
    if (!entry) {
        PrintError(u"no entry \""_s + (parser.isSet(u"record"_s) ? parser.value(u"record"_s) : word) + u'"');
        return false;
    }
    navigator.ShowEntry(entry->ParentRecord(), entry);
    return true;
}

// Returns ParseCommand's code when that is not -1, 1 when the lexicon or the page cannot be had,
// and 0 once the action is printed.
int RunFollowCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    AddPageOptions(parser);
    parser.addOption({u"record"_s, u"The entry page of the record at line N of \"list\"."_s, u"N"_s});
    parser.addPositionalArgument(u"DB"_s, u"The lexicon database."_s);
    parser.addPositionalArgument(u"WORD"_s, u"The entry (HEADWORD[:HOMONYM]) or, with --index, the item."_s,
                                 u"[WORD]"_s);
    parser.addPositionalArgument(u"LINK"_s, u"The href of the link clicked."_s);
    if (const int code = ParseCommand(parser, arguments,
                                      u"What a click on a link of a page does: the action, TAB, what it acts "
                                      u"on. The page is named as for render."_s,
                                      2, 3);
        code >= 0)
        return code;
    // The word in the middle may be left out, so the link is taken as the last argument: "DB LINK"
    // leaves `word` empty, "DB WORD LINK" fills it.
    const QStringList positional = parser.positionalArguments();
    const QString word = positional.size() == 3 ? positional.at(1) : QString();
    const auto dict = LoadLexicon(parser, positional.at(0));
    if (!dict)
        return 1;
    // The source is given pointers to the lexicon and the settings, and the navigator one to the
    // source. Declared in this order, each is destroyed before what it points to.
    TWdDocumentWriterSettings settings;
    TWdMainPageSource source(dict.get(), &settings);
    TWdPageNavigator navigator(&source);
    if (!ShowRequestedPage(parser, *dict, source, navigator, word))
        return 1;
    const QString folder = QFileInfo(dict->DatabaseFileName()).absolutePath();
    const TWdLinkAction action = navigator.Click(positional.last(), folder, dict.get());
    PrintLine(DescribeAction(action, *dict));
    return 0;
}
