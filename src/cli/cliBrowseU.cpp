/*
 * Answers from the command line which record the lookup box would select for a typed text. It
 * loads the lexicon, gives TWdLookupKeys one text per record and prints the row that Find returns.
 * Rows and record indexes are the same numbers throughout, so a found row can be used directly on
 * Records().
 */
#include "cliBrowseU.h"

#include "cliLoadU.h"
#include "core/dictEntryU.h"
#include "core/dictLookupU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"

using namespace Qt::StringLiterals;

namespace {
/// The Lexicon list's rows are the records in display order; omitted ones cannot be chosen.
QString ListRowText(const TWdEntryRecord* record) {
    // An omitted record still keeps its row, with an empty text, so the rows after it do not shift
    // against the records.
    return record->IsDisplayed() && record->Entry() ? record->Entry()->Name() : QString();
}
} // namespace

int RunLookupCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    AddLoadOptions(parser);
    parser.addPositionalArgument(u"DB"_s, u"The lexicon database."_s);
    parser.addPositionalArgument(u"TEXT"_s, u"What is typed into the lookup box."_s);
    if (const int code = ParseCommand(parser, arguments,
                                      u"The record the lookup box selects: its line in \"list\" (from 1), "
                                      u"TAB, lexical form, TAB, homonym number."_s,
                                      2);
        code >= 0)
        return code;
    const auto dict = LoadLexicon(parser, parser.positionalArguments().at(0));
    if (!dict)
        return 1;
    const TWdEntryRecords& records = dict->Records();
    // The callback holds a reference to records, which belongs to dict, so both must outlive keys.
    TWdLookupKeys keys(
        dict->Settings().GetLanguage(), [&](int row) { return ListRowText(records[row]); }, records.Count());
    const QString typed = parser.positionalArguments().at(1);
    const int row = keys.Find(typed, -1);
    if (row < 0) {
        PrintError(u"no headword begins with \"%1\""_s.arg(typed));
        return 1;
    }
    // Rows count from 0 and the printed line from 1: row 4 is printed as 5.
    PrintLine(u"%1\t%2\t%3"_s.arg(row + 1).arg(records[row]->RecordName()).arg(records[row]->HomonymIndex()));
    return 0;
}
