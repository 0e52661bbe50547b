/*
 * Picks the command named by the first argument after the program name and runs it with the rest.
 * One table drives both the dispatch and the usage text, so a command added there is found and
 * listed at once. Each command receives an argument list whose first item stands for the program
 * name, and its return value becomes the exit code.
 */
#include "cliCommandsU.h"

#include "cliBasicCommandsU.h"
#include "cliBrowseU.h"
#include "cliEntryCommandsU.h"
#include "cliExportU.h"
#include "cliInitU.h"
#include "cliLoadU.h"
#include "cliPagesU.h"
#include "cliRenderU.h"
#include "cliSearchU.h"
#include "cliSortU.h"

namespace {
// Declared ahead because the table below needs its address, while its body comes after the table.
int RunSort(const QStringList& arguments);

// Name is what the user types and Summary what the usage shows. Both are read as Latin-1, so keep
// them to plain ASCII.
struct TCommand {
    const char* Name;
    int (*Run)(const QStringList& arguments);
    const char* Summary;
};

// The usage lists the commands in this order. Names must be unique, since RunCli takes the first
// match.
const TCommand kCommands[] = {
    {"info", RunInfoCommand, "Facts about a lexicon: records, encoding, record marker, problems."},
    {"list", RunListCommand, "One line per record in display order: lexical form, TAB, homonym number."},
    {"check", RunCheckCommand,
     "Load fully; print every error and warning (exit 0 clean, 1 warnings, 2 fatal)."},
    {"dump", RunDumpCommand, "Every entry with its senses and typed fields (--json for JSON)."},
    {"index", RunIndexCommand, "The items of one index (DB LANG) in order, with the headwords they lead to."},
    {"save", RunSaveCommand, "Load a lexicon and write it back (in place, or to --out FILE)."},
    {"render", RunRenderCommand,
     "The HTML page of an entry (DB HEADWORD[:HOMONYM] or DB --record N) or of a letter, category, search, "
     "index item or the home page (--letter, --category, --search, --index LANG ITEM, --home)."},
    {"search", RunSearchCommand, "The Search tab's groups and headwords for DB TEXT."},
    {"follow", RunFollowCommand, "What a click on a link of a page does (DB PAGE-OPTIONS LINK)."},
    {"lookup", RunLookupCommand, "The record the lookup box selects for typed text (DB TEXT)."},
    {"export", RunExportCommand, "Export the whole lexicon (DB --format kova --out FILE)."},
    {"init", RunInitCommand, "Write the configuration of a lexicon that has none."},
    {"sort", RunSort, "Sort words read from standard input by a sort order, ICU rules or a locale."},
};

void PrintUsage() {
    PrintLine(QStringLiteral("Usage: glossmere-cli COMMAND [options] ...\n\nCommands:"));
    // The width of -6 pads names on the right to six characters, so "list" gets two extra spaces
    // and the summaries line up. A name longer than six letters would push its summary out of
    // line.
    for (const TCommand& command : kCommands)
        PrintLine(QStringLiteral("  %1  %2")
                      .arg(QLatin1String(command.Name), -6)
                      .arg(QLatin1String(command.Summary)));
    PrintLine(QStringLiteral("\nEvery command takes --help."));
}
// The sort command takes its options without a program name in front.
int RunSort(const QStringList& arguments) {
    // RunCli puts "glossmere-cli sort" at index 0, and mid(1) leaves just what the user wrote
    // after "sort".
    return RunSortCommand(arguments.mid(1));
}
} // namespace

int RunCli(const QStringList& arguments) {
    // The size test has to come first, since arguments[1] does not exist when only the program
    // name is given.
    if (arguments.size() < 2 || arguments[1] == QLatin1String("--help") ||
        arguments[1] == QLatin1String("help")) {
        PrintUsage();
        // Asking for help succeeds with 0; giving no command shows the same text but counts as a
        // usage error, 2.
        return arguments.size() < 2 ? 2 : 0;
    }
    for (const TCommand& command : kCommands) {
        // The match is exact, case included: "Info" is an unknown command.
        if (arguments[1] == QLatin1String(command.Name)) {
            // The command sees itself as the program name, so its --help reads naturally.
            return command.Run(QStringList{QStringLiteral("glossmere-cli ") + arguments[1]} +
                               arguments.mid(2));
        }
    }
    PrintError(QStringLiteral("unknown command: ") + arguments[1]);
    return 2;
}
