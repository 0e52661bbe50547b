/*
 * Adds warnings about undecodable bytes in a Unicode database: one for each of the first few
 * damaged lines, one counting the rest, and one for bytes left over at the end.
 */
#include "document/dictDamagedTextU.h"

#include "base/classErrorsU.h"
#include "core/dictDatabaseLinesU.h"
#include "core/dictLexiconU.h"

#include <QCoreApplication>

namespace {
// A count of 0 or more replaces %n and selects the plural form; -1 means the text has none.
QString Tr(const char* text, int n = -1) {
    return QCoreApplication::translate("TWdDictionary", text, nullptr, n);
}

// A damaged file can hold such bytes on every line; the first few show where to look.
constexpr int kLinesNamed = 10;
} // namespace

void ReportDamagedText(const TWdDatabaseLines& lines, const TWdDictionarySource& source, TMzErrors& errors) {
    if (!source.Encoding.IsUnicode())
        return;
    const QString encoding = source.Encoding.Name();
    int count = 0;
    for (const int line : lines.IllFormedLines(kLinesNamed, &count))
        errors.Add(TMzErrorType::erWarning,
                   Tr("Line %1 holds bytes that are not %2 text; they are kept as they are and written back "
                      "unchanged.")
                       .arg(line + 1)
                       .arg(encoding));
    // With 13 damaged lines, ten are named above and %n becomes 3.
    if (count > kLinesNamed)
        errors.Add(
            TMzErrorType::erWarning,
            Tr("%n more line(s) hold bytes that are not %1 text; they are kept as well.", count - kLinesNamed)
                .arg(encoding));
    // Count() is already the last line's number counted from 1, so nothing is added.
    if (!source.TrailingBytes.isEmpty())
        errors.Add(TMzErrorType::erWarning,
                   Tr("The file ends in half a character after line %1; the byte is kept and written back "
                      "unchanged.")
                       .arg(lines.Count()));
}
