/*
 * Works on views of one database line: SplitField cuts it into marker and contents,
 * AppendContinuation joins later lines on, and both clean their text through Trimmed, whose result
 * points into the caller's string and is valid only as long as that string.
 */
#include "files/dictSfmLineU.h"

namespace SfmLine {

namespace {
bool IsTrimmable(QChar c) {
    return c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F;
}
} // namespace

QStringView Trimmed(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsTrimmable(text[start]))
        ++start;
    while (end > start && IsTrimmable(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

bool SplitField(QStringView line, QStringView* marker, QStringView* contents) {
    if (line.isEmpty() || line[0] != u'\\')
        return false;
    // For "\ge  big " the first space is at 3, so the marker is the two characters "ge" and the
    // trimmed rest is "big".
    const qsizetype space = line.indexOf(u' ');
    if (space < 0) {
        *marker = line.mid(1);
        *contents = QStringView();
    } else {
        *marker = line.mid(1, space - 1);
        *contents = Trimmed(line.mid(space + 1));
    }
    return true;
}

void AppendContinuation(QString& contents, QStringView line) {
    const QStringView more = Trimmed(line);
    if (more.isEmpty())
        return;
    if (!contents.isEmpty())
        contents += u' ';
    contents += more;
}

QString RecordPrefix(const QString& marker) {
    return QLatin1Char('\\') + marker + QLatin1Char(' ');
}

} // namespace SfmLine
