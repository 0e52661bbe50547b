/*
 * Runs the Search tab's search from the command line, in two forms. ShowSearchPage serves the page
 * commands: it searches for the value of --search, lets ChooseSearchSelection pick among the
 * results and shows the choice in the caller's navigator. RunSearchCommand instead prints every
 * shown group with its records. Both build the request with RequestFrom, so the same options mean
 * the same search, and both print the engine's message when the results are not valid.
 */
#include "cliSearchU.h"

#include "cliLoadU.h"
#include "core/dictRecordU.h"
#include "core/dictSearchPatternU.h"
#include "core/dictSearchU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "render/dictPageNavigatorU.h"

using namespace Qt::StringLiterals;

namespace {
// The parser must know both options, so a command has to call AddSearchOptions, directly or
// through AddPageOptions, before it parses.
TWdSearchRequest RequestFrom(const QCommandLineParser& parser, const QString& text) {
    TWdSearchRequest request;
    request.Text = text;
    request.WholeWords = parser.isSet(u"whole-words"_s);
    request.VernacularOnly = parser.isSet(u"vernacular-only"_s);
    return request;
}
} // namespace

void AddSearchOptions(QCommandLineParser& parser) {
    parser.addOption({u"whole-words"_s, u"Match whole words only, as the Search tab's \"Whole words\"."_s});
    parser.addOption({u"vernacular-only"_s, u"Search the lexicon's own language only."_s});
}

bool ShowSearchPage(const QCommandLineParser& parser, TWdDictionary& dict, TWdMainPageSource& source,
                    TWdPageNavigator& navigator) {
    const TWdSearchRequest request = RequestFrom(parser, parser.value(u"search"_s));
    const TWdSearchResults results = RunSearch(dict, request);
    if (!results.IsValid()) {
        PrintError(results.ErrorString());
        return false;
    }
    // The phrase to highlight is set on the source before the navigator shows a page from it. It
    // follows the same whole-words choice as the search, but is made from the trimmed text.
    source.SetHighlightedPhrase(BuildSearchPattern(request.Text.trimmed(), request.WholeWords));
    const TWdSearchSelection selection = ChooseSearchSelection(results);
    switch (selection.Kind) {
    case TWdSearchSelection::ssNothing:
        navigator.ShowBlankPage();
        break;
    case TWdSearchSelection::ssFirstRecord:
        // No entry is named, just the group's first record; this relies on the selected group
        // having at least one.
        navigator.ShowEntry(results.Group(selection.Group).front(), nullptr);
        break;
    case TWdSearchSelection::ssGroup:
        navigator.ShowSearchResults(results.Group(selection.Group), u"Search"_s);
        break;
    }
    return true;
}

int RunSearchCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    AddSearchOptions(parser);
    parser.addPositionalArgument(u"DB"_s, u"The lexicon database."_s);
    parser.addPositionalArgument(u"TEXT"_s, u"What is typed into the search box."_s);
    if (const int code = ParseCommand(parser, arguments,
                                      u"The Search tab's result groups: each caption, then a line per record "
                                      u"(TAB, its text in the group, TAB, homonym number)."_s,
                                      2);
        code >= 0)
        return code;
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    const TWdSearchResults results =
        RunSearch(*dict, RequestFrom(parser, parser.positionalArguments().at(1)));
    if (!results.IsValid()) {
        PrintError(results.ErrorString());
        return 1;
    }
    const QStringList captions = results.Captions();
    const std::vector<TWdSearchGroup> groups = results.ShownGroups();
    // With no groups the first caption is printed alone and the command still succeeds; value()
    // gives an empty line if there is no caption either.
    if (groups.empty()) {
        PrintLine(captions.value(0));
        return 0;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        // Captions and shown groups are matched by position, so both lists must keep the same
        // order.
        PrintLine(captions.value(static_cast<int>(i)));
        for (const TWdEntryRecord* record : results.Group(groups[i]))
            PrintLine(u"\t%1\t%2"_s.arg(SearchResultText(*record, groups[i])).arg(record->HomonymIndex()));
    }
    return 0;
}
