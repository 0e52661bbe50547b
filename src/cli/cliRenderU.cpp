/*
 * Prints the HTML of one page of a lexicon and, on request, its list of links. RunRenderCommand
 * checks that the arguments name a page before it loads the lexicon, then takes one of two ways:
 * an entry page is built directly by a document writer, while the other pages come from a
 * navigator through ShowRequestedPage. Both end in WritePage, which sends the HTML to a file or to
 * standard output. The two entry lookups, by headword and by record number, are also used for the
 * "follow" command's page.
 */
#include "cliRenderU.h"

#include "cliLoadU.h"
#include "cliPagesU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictPageNavigatorU.h"
#include "render/dictSingleEntryDocumentWriterU.h"
#include "text/classAtomicFileU.h"

using namespace Qt::StringLiterals;

namespace {
// Gives 0 for a subentry, even when its record has a homonym number, because that number belongs
// to the main entry.
int HomonymOf(const TWdEntry* entry) {
    const TWdEntryRecord* record = entry->ParentRecord();
    return entry->IsMainEntry() && record ? record->HomonymIndex() : 0;
}

// A matching main entry ends the search at once, while the first matching subentry is only
// remembered and returned if no main entry fits. A negative `homonym` accepts any main entry. A
// number above 0 rules subentries out: "run:2" never gives a subentry "run", but "run:0" may.
TWdEntry* FindEntry(const TWdDictionary& dict, const QString& name, int homonym, Qt::CaseSensitivity cs) {
    TWdEntry* subentry = nullptr;
    for (TWdEntry* entry : dict.Entries()) {
        if (entry->Name().compare(name, cs) != 0)
            continue;
        if (entry->IsMainEntry() && (homonym < 0 || HomonymOf(entry) == homonym))
            return entry;
        if (!entry->IsMainEntry() && homonym <= 0 && !subentry)
            subentry = entry;
    }
    return subentry;
}
} // namespace

// The number counts from 1 and the records from 0, so "3" gives records[2]. Text that is no
// number, 0 and numbers past the last record are caught before the list is indexed.
TWdEntry* FindEntryByRecordNumber(const TWdDictionary& dict, const QString& number) {
    bool ok = false;
    const int n = number.toInt(&ok);
    const TWdEntryRecords& records = dict.Records();
    return ok && n >= 1 && n <= records.Count() ? records[n - 1]->Entry() : nullptr;
}

// Splits off ":N" only when N is a number of 0 or more, so "a:b" is looked up whole. The exact
// pass runs to its end first, subentries included: an exact subentry "Polish" is preferred to a
// main entry "polish".
TWdEntry* FindEntryByHeadword(const TWdDictionary& dict, const QString& headwordAndHomonym) {
    QString name = headwordAndHomonym;
    int homonym = -1;
    const qsizetype colon = name.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int number = name.mid(colon + 1).toInt(&ok);
        if (ok && number >= 0) {
            homonym = number;
            name = name.left(colon);
        }
    }
    if (TWdEntry* entry = FindEntry(dict, name, homonym, Qt::CaseSensitive))
        return entry;
    return FindEntry(dict, name, homonym, Qt::CaseInsensitive);
}

namespace {
/// Writes the page to --out or standard output, then its links with --links.
int WritePage(const QCommandLineParser& parser, const QStringList& html, const TWdLinkList& links) {
    // The file gets CRLF after every line, the last included. A failed save returns before the
    // links are printed.
    if (parser.isSet(u"out"_s)) {
        QString error;
        if (!SaveFileAtomically(parser.value(u"out"_s), (html.join(u"\r\n"_s) + u"\r\n"_s).toUtf8(),
                                &error)) {
            PrintError(error);
            return 1;
        }
    } else {
        for (const QString& line : html)
            PrintLine(line);
    }
    // The links go to standard output even when the page itself went to a file. Their numbers
    // count from 0.
    if (parser.isSet(u"links"_s)) {
        for (int i = 0; i < links.Count(); ++i)
            PrintLine(QString::number(i) + u'\t' + links.Strings(i));
    }
    return 0;
}

// The HTML and links belong to the navigator, so they are written out while it is still alive.
int RenderOtherPage(const QCommandLineParser& parser, TWdDictionary& dict,
                    TWdDocumentWriterSettings& settings, const QString& word) {
    TWdMainPageSource source(&dict, &settings);
    TWdPageNavigator navigator(&source);
    if (!ShowRequestedPage(parser, dict, source, navigator, word))
        return 1;
    return WritePage(parser, navigator.Page().Html, navigator.Page().Links);
}
} // namespace

// Returns 2 for arguments that name no proper page, 1 when the lexicon, the page or the output
// file fails, and 0 on success.
int RunRenderCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    AddPageOptions(parser);
    parser.addOption({u"out"_s, u"Write the page to FILE instead of standard output."_s, u"FILE"_s});
    parser.addOption({u"links"_s, u"Also print the link list: index, TAB, target."_s});
    parser.addOption({u"width"_s, u"Width of the viewer in pixels (pictures share it)."_s, u"PIXELS"_s});
    parser.addOption({u"record"_s,
                      u"The record at line N of what \"list\" prints (from 1), in place of HEADWORD: it "
                      u"reaches one of several records of the same name without homonym numbers."_s,
                      u"N"_s});
    parser.addPositionalArgument(u"DB"_s, u"The lexicon database."_s);
    parser.addPositionalArgument(u"HEADWORD"_s,
                                 u"The entry, with \":N\" for homonym N; with --index, the index item."_s,
                                 u"HEADWORD | --record N | --letter L | --category C | --search T | "
                                 u"--index LANG ITEM | --home"_s);
    if (const int code = ParseCommand(
            parser, arguments,
            u"Print the HTML page of an entry, or of another page, as the viewer shows it."_s, 1, 2);
        code >= 0)
        return code;
    const bool byRecord = parser.isSet(u"record"_s);
    const bool other = IsOtherPageRequested(parser);
    const bool hasWord = parser.positionalArguments().size() == 2;
    // An entry page needs a word unless --record names it; of the other pages only --index needs
    // one, for its item. So "DB --letter a" passes, while "DB --letter a dog" and "DB --index fr"
    // are refused.
    const bool wordNeeded = !other ? !byRecord : parser.isSet(u"index"_s);
    // Done before the lexicon is opened, so that a wrong command line does not cost a load.
    if (hasWord != wordNeeded || (other && byRecord)) {
        PrintError(
            u"name one page: HEADWORD, --record N, --letter, --category, --search, --index LANG ITEM or "
            u"--home; see --help"_s);
        return 2;
    }
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    TWdDocumentWriterSettings settings;
    if (parser.isSet(u"width"_s))
        settings.SetControlWidth(parser.value(u"width"_s).toInt());
    const QString word = hasWord ? parser.positionalArguments().at(1) : QString();
    if (other)
        return RenderOtherPage(parser, *dict, settings, word);
    TWdEntry* entry = byRecord ? FindEntryByRecordNumber(*dict, parser.value(u"record"_s))
                               : FindEntryByHeadword(*dict, word);
    if (!entry) {
        PrintError((byRecord ? u"no record "_s + parser.value(u"record"_s) : u"no entry \""_s + word + u'"') +
                   u" in "_s + parser.positionalArguments().at(0));
        return 1;
    }
    TWdSingleEntryDocumentWriter writer;
    writer.SetDictionary(dict.get());
    writer.SetSettings(&settings);
    TWdFieldTypes items;
    // Includes every field type, so that none is left out of the page. The cast relies on the
    // enumeration running from 0 to kFieldTypeCount - 1 without gaps.
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    QStringList html;
    TWdLinkList links;
    writer.BuildLexicalEntryPage(html, entry, links, items);
    return WritePage(parser, html, links);
}
