/*
 * Sorts words from standard input by a chosen collation, so that a sort order can be tried without
 * a lexicon. The arguments become a TSortOptions, which SetUpSorting applies to the sorting of a
 * writing system made just for this run. The words are then ordered from the front or from the
 * end, with precomputed keys where the sorting allows them. What gets sorted is a list of word
 * numbers; words and keys stay in place and are reached through those numbers.
 */
#include "cliSortU.h"

#include "core/dictRecordKeysU.h"
#include "text/classCollatorU.h"
#include "text/classIntegerListU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Decoded as Latin-1 when printed, so keep the text to plain ASCII.
const char* const kUsage =
    "Usage: glossmere-cli sort [--simple ORDER | --icu-rules FILE | --icu-locale LOCALE | --builtin]\n"
    "                          [--lang CODE] [--ignore CHARS] [--ignore-spaces] [--from-end]\n"
    "Reads words one per line (UTF-8) from standard input and prints them sorted.\n"
    "  --simple ORDER      letter groups separated by \"|\", e.g. \"a A | b B | c C | ch Ch\";\n"
    "                      without \"|\" each letter is a group of its own: \"a b c ch d\"\n"
    "  --icu-rules FILE    ICU collation rules, one rule line per file line\n"
    "  --icu-locale LOCALE an ICU locale such as \"de\" or \"de@collation=phonebook\"\n"
    "  --builtin           the built-in comparison of the language given by --lang (en, fr, es, pt)\n"
    "  --lang CODE         the language code of the words\n"
    "  --ignore CHARS      characters to disregard, separated by spaces, e.g. \"- =\"\n"
    "  --ignore-spaces     disregard spaces\n"
    "  --from-end          sort by the ends of the words\n";

// Without any options the style is the simple one with an empty order. Code is filled by --lang
// and by --icu-locale alike, and the later of the two on the command line stays.
struct TSortOptions {
    TMzWritingSystemSortingStyle Style = TMzWritingSystemSortingStyle::ssCustomSimple;
    QString SortOrder;
    QString RulesFile;
    QString Code;
    QString Ignore;
    bool IgnoreSpaces = false;
    bool FromEnd = false;
    bool Help = false;
};

void Write(QIODevice& device, const QString& text) {
    device.write(text.toUtf8());
}

/// Fills options from args; returns an error message, empty on success.
QString ParseOptions(const QStringList& args, TSortOptions& options) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Looked up before the options are told apart, so that takeValue is reached only when a
        // next argument exists.
        const bool hasValue = i + 1 < args.size();
        // Moves the loop past the value, which is taken as it stands: in "--ignore --" the second
        // argument is the characters to ignore, not an option.
        auto takeValue = [&](QString& target) { target = args[++i]; };
        if (arg == u"--help" || arg == u"-h") {
            options.Help = true;
        } else if (arg == u"--builtin") {
            options.Style = TMzWritingSystemSortingStyle::ssBuiltIn;
        } else if (arg == u"--from-end") {
            options.FromEnd = true;
        } else if (arg == u"--ignore-spaces") {
            // Has to come after the options without a value, which may stand last, and before
            // those that call takeValue.
            options.IgnoreSpaces = true;
        } else if (!hasValue && arg.startsWith(u"--")) {
            return QStringLiteral("Missing value after %1").arg(arg);
        } else if (arg == u"--simple") {
            options.Style = TMzWritingSystemSortingStyle::ssCustomSimple;
            takeValue(options.SortOrder);
        } else if (arg == u"--icu-rules") {
            options.Style = TMzWritingSystemSortingStyle::ssIcuCustomRules;
            takeValue(options.RulesFile);
        } else if (arg == u"--icu-locale") {
            options.Style = TMzWritingSystemSortingStyle::ssIcuLocale;
            takeValue(options.Code);
        } else if (arg == u"--lang") {
            takeValue(options.Code);
        } else if (arg == u"--ignore") {
            takeValue(options.Ignore);
        } else {
            return QStringLiteral("Unknown argument: %1").arg(arg);
        }
    }
    return QString();
}

/// Lines of UTF-8 text without their line ends.
QStringList ReadLines(QIODevice& device) {
    // Carriage returns are removed everywhere, so files with CRLF and with LF line ends give the
    // same lines.
    QString text = QString::fromUtf8(device.readAll());
    text.remove(u'\r');
    // A byte order mark left in the text would count as part of the first word or rule.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty piece after the last line end; just that piece is
    // dropped. Other empty lines stay, which keeps the line numbers of a rules file right.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/// Sets up the sorting; returns an error message, empty on success.
QString SetUpSorting(const TSortOptions& options, TMzWritingSystemSorting& sorting) {
    sorting.SetSortingStyle(options.Style);
    // "a b c ch d" without any "|" is read as one letter per group, as a linguist lists an alphabet.
    QString order = options.SortOrder;
    // simplified() first brings every run of white space down to one space, so "a  b ch" becomes
    // "a | b | ch" without empty groups. An order that has a "|" is passed on unchanged, since
    // spaces there separate the letters within a group.
    if (!order.contains(u'|'))
        order = order.simplified().replace(u' ', QStringLiteral(" | "));
    sorting.LoadSortOrder(order);
    sorting.LoadIgnoreChars(options.Ignore);
    sorting.SetIgnoreSpaces(options.IgnoreSpaces);
    if (!options.RulesFile.isEmpty()) {
        QFile file(options.RulesFile);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("Cannot read %1").arg(options.RulesFile);
        // Every file line stays a rule line, so that an error names the line of the file.
        sorting.SetRules(ReadLines(file));
    }
    // Comes last, once the style, order, ignored characters and rules are all in place; its errors
    // become the message.
    if (!sorting.Initialise())
        return sorting.Errors().Text();
    return QString();
}

/// The order of the word numbers under `less`, equal words keeping their input order.
template <typename Less> std::vector<int> SortedOrder(qsizetype count, Less less) {
    // Starts from 0, 1, 2 and so on. `less` receives two word numbers, not words, and must be a
    // strict order, which is why the callers test for "< 0".
    std::vector<int> order(static_cast<size_t>(count));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

// With keys, each word is analysed once instead of at every comparison. keys[i] belongs to
// words[i], so one number reaches both. Sortings that cannot cache keys compare the words
// themselves.
std::vector<int> SortFromFront(const QStringList& words, const TMzWritingSystemSorting& sorting) {
    if (!sorting.CanCacheSortKeys())
        return SortedOrder(words.size(),
                           [&](int a, int b) { return sorting.Compare(words[a], words[b]) < 0; });
    std::vector<TIntegerList> keys(static_cast<size_t>(words.size()));
    for (size_t i = 0; i < keys.size(); ++i)
        sorting.CacheSortIndexes(words[static_cast<int>(i)], keys[i]);
    return SortedOrder(words.size(), [&](int a, int b) {
        return TMzWritingSystemSorting::CompareSortKeys(keys[size_t(a)], keys[size_t(b)]) < 0;
    });
}

/// As the lexicon orders its Sort-from-End list, so that the preview agrees with it.
std::vector<int> SortFromEnd(const QStringList& words, const TWdWritingSystem& language) {
    // Stays empty when the language cannot cache keys; otherwise it holds one key per word, in
    // input order.
    std::vector<std::unique_ptr<TIntegerList>> keys;
    if (RecordKeys::CanCache(&language))
        for (const QString& word : words)
            keys.push_back(RecordKeys::Compute(&language, word, 0));
    // Gives null for both words when there are no keys, and CompareFromEnd gets the words
    // themselves in either case.
    const auto key = [&](int i) { return keys.empty() ? nullptr : keys[size_t(i)].get(); };
    return SortedOrder(words.size(), [&](int a, int b) {
        return RecordKeys::CompareFromEnd(&language, key(a), key(b), words[a], words[b]) < 0;
    });
}

} // namespace

// Takes its streams from the caller, so it can run on devices other than the standard ones.
// Returns 0 on success or for help, 1 when the sorting cannot be set up and 2 for wrong arguments.
int RunSortCommand(const QStringList& args, QIODevice& in, QIODevice& out, QIODevice& err) {
    TSortOptions options;
    const QString usageError = ParseOptions(args, options);
    // A wrong argument outweighs --help: the message and the usage then go to `err` with code 2,
    // while help alone goes to `out` with code 0.
    if (!usageError.isEmpty() || options.Help) {
        if (!usageError.isEmpty())
            Write(err, usageError + u'\n');
        Write(usageError.isEmpty() ? out : err, QString::fromLatin1(kUsage));
        return usageError.isEmpty() ? 0 : 2;
    }
    // A writing system of its own, so that the words are compared by the lexicon's own comparisons.
    TWdWritingSystem language;
    // Set before SetUpSorting initialises the sorting, because the code names the language for
    // --builtin and the locale for --icu-locale.
    language.SetCode(options.Code);
    const QString setUpError = SetUpSorting(options, language.Sorting());
    if (!setUpError.isEmpty()) {
        Write(err, setUpError + u'\n');
        return 1;
    }
    QStringList words = ReadLines(in);
    // Blank lines are no words, so the output can have fewer lines than the input. A line of
    // spaces is kept.
    words.removeAll(QString());
    const std::vector<int> order =
        options.FromEnd ? SortFromEnd(words, language) : SortFromFront(words, language.Sorting());
    for (int i : order)
        Write(out, words[i] + u'\n');
    return 0;
}

// A QFile opened on an existing C stream flushes it when closed but does not close the stream, so
// the three standard streams remain usable afterwards.
int RunSortCommand(const QStringList& args) {
    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly) ||
        !err.open(stderr, QIODevice::WriteOnly))
        return 1;
    return RunSortCommand(args, in, out, err);
}
