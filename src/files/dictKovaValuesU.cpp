/*
 * Converts the strings of Kova attributes and texts into dates, GUIDs, markup, flags and media
 * names. Dates, GUIDs and flags that cannot be read give a neutral value, not an error. A media
 * reference takes the longest path: it is cleaned, then ever shorter tails of it are sought under
 * the database folder, and last its bare file name in the folders for its kind.
 */
#include "files/dictKovaValuesU.h"

#include "core/dictMediaPathsU.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTime>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
const QDate kDayZero(1899, 12, 30);

int NumberAt(const QString& text, qsizetype from, qsizetype length) {
    bool ok = false;
    // Text that is no number gives 0, which the date check rejects for a year, month or day but
    // which passes as an hour, minute or second.
    const int value = QStringView(text).mid(from, length).toInt(&ok);
    return ok ? value : 0;
}
} // namespace

double ReadKovaDate(const QString& text) {
    double result = 0;
    if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
        const QDate date(NumberAt(text, 0, 4), NumberAt(text, 5, 2), NumberAt(text, 8, 2));
        // Days before 30 December 1899 come out negative; "1900-01-01T12:00" gives 2 here and 2.5
        // with its time.
        if (date.isValid() && date.year() > 0 && date.month() > 0 && date.day() > 0)
            result = double(kDayZero.daysTo(date));
    }
    // Sixteen characters reach the minutes, nineteen the seconds. The time counts even when the
    // date was unreadable.
    if (text.size() > 15 && text[10] == u'T') {
        const int second = text.size() >= 19 ? NumberAt(text, 17, 2) : 0;
        const QTime time(NumberAt(text, 11, 2), NumberAt(text, 14, 2), second);
        if (time.isValid())
            result += time.msecsSinceStartOfDay() / 86400000.0;
    }
    return result;
}

QUuid ReadKovaGuid(const QString& text) {
    return QUuid::fromString(QString(u'{' + text.trimmed() + u'}'));
}

QString InlineSpanMarkup(const QString& spanClass, const QString& text) {
    if (spanClass.isEmpty())
        return text;
    if (spanClass == u"italic")
        return u"<i>"_s + text + u"</i>"_s;
    if (spanClass == u"bold")
        return u"<b>"_s + text + u"</b>"_s;
    if (spanClass == u"underline")
        return u"<u>"_s + text + u"</u>"_s;
    if (spanClass == u"italic-underline")
        return u"<i><u>"_s + text + u"</u></i>"_s;
    if (spanClass == u"bold-underline")
        return u"<b><u>"_s + text + u"</u></b>"_s;
    return u'<' + spanClass + u'>' + text + u"</"_s + spanClass + u'>';
}

bool IsKovaSoundFilename(const QString& text) {
    static const QStringList extensions = {u".mp3"_s, u".wav"_s,  u".wma"_s, u".aac"_s,
                                           u".ogg"_s, u".aiff"_s, u".mp4"_s, u".m4a"_s};
    // The dot is part of the comparison: "Run.MP3" matches, a plain "mp3" does not.
    for (const QString& extension : extensions)
        if (text.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

bool IsKovaTrueValue(const QString& text) {
    const QString value = text.trimmed().toLower();
    return value == u"true" || value == u"yes" || value == u"y" || value == u"1";
}

namespace {
/// The reference without its URL form: no scheme, percent-decoded, forward slashes only.
QString CleanReference(const QString& href) {
    QString name = href.trimmed();
    if (name.startsWith(u"file:"_s, Qt::CaseInsensitive)) {
        name = name.mid(5);
        while (name.startsWith(u'/') || name.startsWith(u'\\'))
            name.remove(0, 1);
    }
    // Decoded before the slashes are unified, so an encoded backslash is turned as well.
    if (name.contains(u'%'))
        name = QUrl::fromPercentEncoding(name.toUtf8());
    name.replace(u'\\', u'/');
    return name;
}

bool IsAbsoluteReference(const QString& name) {
    // A colon in second place marks a drive letter, as in "C:/Media".
    return name.startsWith(u'/') || (name.size() > 1 && name[1] == u':');
}

QString FindMedia(const QString& name, const QString& databasePath, TWdKovaMediaKind kind) {
    return kind == TWdKovaMediaKind::kmPicture ? GetFullImagePath(name, databasePath)
                                               : GetFullSoundFilename(name, databasePath);
}
} // namespace

QString ResolveKovaMediaReference(const QString& href, const QString& databasePath, TWdKovaMediaKind kind) {
    const QString name = CleanReference(href);
    if (name.isEmpty() || databasePath.isEmpty())
        return name;
    // A reference from another machine keeps the folders below its lexicon's: the longest tail that lies
    // in the lexicon's folder is the file meant.
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    // An absolute reference skips its first part: "C:/Lex/pictures/dog.jpg" is tried as
    // "Lex/pictures/dog.jpg", "pictures/dog.jpg" and "dog.jpg". Going from long to short lets the
    // match with most folders win.
    for (qsizetype i = IsAbsoluteReference(name) ? 1 : 0; i < parts.size(); ++i) {
        const QString tail = parts.mid(i).join(u'/');
        if (!FindFileUnder(databasePath, tail).isEmpty())
            return tail;
    }
    // Else the file alone, in the folders where pictures or sounds are looked for.
    if (!parts.isEmpty() && !FindMedia(parts.last(), databasePath, kind).isEmpty())
        return parts.last();
    return name;
}
