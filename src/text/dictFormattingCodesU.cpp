#include "text/dictFormattingCodesU.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

enum class TPatternKind : char16_t { BarBraced = u'B', BarRun = u'b', ColonBraced = u'C', ColonRun = u'c' };

QString PatternFor(TPatternKind kind, const QString& escapedCode) {
    // A run that is not braced ends at one of these, which stays in the text (group 2).
    const QString runEnd = u"([\\s,.{})(#[\\];:]|$)"_s;
    switch (kind) {
    case TPatternKind::BarBraced:
        return u"\\|"_s + escapedCode + u"\\{(.+?)(\\}|$)"_s;
    case TPatternKind::BarRun:
        return u"\\|"_s + escapedCode + u"(.+?)"_s + runEnd;
    case TPatternKind::ColonBraced:
        return u"\\b"_s + escapedCode + u":\\{(.+?)(\\}|$)"_s;
    case TPatternKind::ColonRun:
        return u"\\b"_s + escapedCode + u":(.+?)"_s + runEnd;
    }
    return {};
}

// The writers format every field of every entry, so each pattern is compiled once per thread and code.
// Per-thread caches need no lock; the set of codes in a lexicon is small, so they stay small. Returned
// by (shared, cheap) value because a later insertion may move the hash's entries.
QRegularExpression CachedPattern(TPatternKind kind, const QString& code) {
    thread_local QHash<QString, QRegularExpression> cache;
    const QString key = QChar(char16_t(kind)) + code;
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Escaped so that a user style tag such as "x.y" or "a+" stays a literal code.
        it = cache.insert(key, QRegularExpression(PatternFor(kind, QRegularExpression::escape(code))));
    }
    return it.value();
}

// Built by hand rather than with QString::replace so that a backslash or "\1" inside a format (RTF
// formats are full of backslashes) is copied literally instead of being read as a back reference.
QString ReplaceAll(const QString& text, const QRegularExpression& pattern, const QString& startFormat,
                   const QString& endFormat, bool keepTerminator) {
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString result;
    result.reserve(text.size() + 16);
    qsizetype copied = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(copied, match.capturedStart(0) - copied);
        result += startFormat;
        result += match.capturedView(1);
        result += endFormat;
        if (keepTerminator)
            result += match.capturedView(2);
        copied = match.capturedEnd(0);
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString ApplyPatternPair(const QString& text, TPatternKind braced, TPatternKind run, const QString& code,
                         const QString& startFormat, const QString& endFormat) {
    const QString afterBraced = ReplaceAll(text, CachedPattern(braced, code), startFormat, endFormat, false);
    return ReplaceAll(afterBraced, CachedPattern(run, code), startFormat, endFormat, true);
}

// A colon code counts only at the very start of the text or directly after one of these, tried in this
// order; the first that occurs at all decides, even when another would occur earlier.
constexpr QStringView kColonPrecedingChars = u" (){}[],.;'\"/\\";

// Position of the next usable colon occurrence at or after from, or -1.
qsizetype FindColonOccurrence(const QString& text, const QString& colonCode, qsizetype from) {
    for (;;) {
        qsizetype at = text.indexOf(colonCode, from);
        if (at < 0)
            return -1;
        if (at != 0) {
            at = -1;
            for (const QChar preceding : kColonPrecedingChars) {
                const qsizetype p = text.indexOf(preceding + colonCode, from);
                if (p >= 0) {
                    at = p + 1;
                    break;
                }
            }
            if (at < 0)
                return -1;
        }
        const qsizetype behind = at + colonCode.size();
        if (behind >= text.size())
            return -1;
        // "fv: text" is ordinary prose with a colon, not a code.
        if (text[behind] != u' ')
            return at;
        from = behind;
    }
}

bool IsPairedCode(const QString& code) {
    return code == u"b" || code == u"i" || code == u"r";
}

qsizetype EarliestOf(QStringView rest, std::initializer_list<QStringView> ends) {
    qsizetype best = -1;
    for (const QStringView end : ends) {
        const qsizetype at = rest.indexOf(end);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    return best;
}

qsizetype FindRunEnd(QStringView rest, const QString& code, bool bracedSeen) {
    if (code == u"b" || code == u"i")
        return rest.indexOf(u"|r");
    if (code == u"r")
        return rest.indexOf(u"|b");
    // Once a braced run has been seen, the writer of the text uses braces for runs, so a lone "}" is
    // taken as text rather than as the end of an unbraced run.
    const qsizetype end = EarliestOf(rest, {u" ", u")", u".", u",", u"/", u"]", u"#;#", u":", u"<"});
    if (bracedSeen)
        return end;
    const qsizetype brace = rest.indexOf(u'}');
    return brace >= 0 && (end < 0 || brace < end) ? brace : end;
}

QStringView DropLeading(QStringView text, QStringView prefix) {
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

QString StripHtmlLikeTags(QString text) {
    for (;;) {
        const qsizetype open = text.indexOf(u'<');
        const qsizetype close = text.indexOf(u'>');
        if (open < 0 || close < 0)
            return text;
        const QString inner = close > open ? text.mid(open + 1, close - open - 1) : QString();
        const bool isTag = close > open && (inner.startsWith(u'/') || inner.endsWith(u'/') ||
                                            text.contains(u"</"_s + inner + u'>'));
        if (!isTag) {
            text.replace(u'<', u"&lt;"_s);
            text.replace(u'>', u"&gt;"_s);
            return text;
        }
        text.remove(open, close - open + 1);
    }
}

const QStringList& RegExCodes() {
    static const QStringList codes = {u"fv"_s, u"fe"_s, u"fn"_s, u"fr"_s, u"fi"_s,
                                      u"fb"_s, u"sc"_s, u"ui"_s, u"ub"_s, u"uc"_s};
    return codes;
}

const QStringList& PairedCodes() {
    static const QStringList codes = {u"b"_s, u"i"_s, u"r"_s};
    return codes;
}

} // namespace

QString AddFormat(const QString& text, const QString& code, const QString& startFormat,
                  const QString& endFormat) {
    const QString bare = code.startsWith(u'|') ? code.mid(1) : code;
    if (bare.isEmpty() || !text.contains(bare))
        return text;
    const bool paired = IsPairedCode(bare);
    const QString colonCode = bare + u':';
    const QString barCode = u'|' + bare;

    QString result = text;
    qsizetype from = 0;
    bool bracedSeen = false;
    for (;;) {
        qsizetype at = paired ? -1 : FindColonOccurrence(result, colonCode, from);
        qsizetype codeLength = colonCode.size();
        if (at < 0) {
            at = result.indexOf(barCode, from);
            codeLength = barCode.size();
        }
        if (at < 0)
            return result;

        QStringView rest = QStringView(result).mid(at + codeLength);
        qsizetype end;
        if (rest.startsWith(u'{')) {
            rest = rest.mid(1);
            bracedSeen = true;
            end = rest.indexOf(u'}');
        } else {
            end = FindRunEnd(rest, bare, bracedSeen);
        }
        const QStringView run = end < 0 ? rest : rest.left(end);
        QStringView after = end < 0 ? QStringView() : rest.mid(end);
        if (bracedSeen)
            after = DropLeading(after, u"}");
        after = DropLeading(DropLeading(after, u"|r"), u"|b");

        QString next = result.left(at);
        if (!run.isEmpty()) {
            next += startFormat;
            next += run;
            next += endFormat;
        }
        from = next.size();
        next += after;
        result = std::move(next);
    }
}

QString AddFormatByRegEx(const QString& text, const QString& code, const QString& startFormat,
                         const QString& endFormat, TWdFormatOptions options) {
    // Every pattern holds the code literally; most fields hold no code at all.
    if (code.isEmpty() || !text.contains(code))
        return text;
    QString result = text;
    if (options.testFlag(foBarType))
        result = ApplyPatternPair(result, TPatternKind::BarBraced, TPatternKind::BarRun, code, startFormat,
                                  endFormat);
    if (options.testFlag(foColonType))
        result = ApplyPatternPair(result, TPatternKind::ColonBraced, TPatternKind::ColonRun, code,
                                  startFormat, endFormat);
    return result;
}

QString RemoveFormattingCode(const QString& text, const QString& code) {
    return AddFormat(text, code, {}, {});
}

QString RemoveFormattingCodeByRegEx(const QString& text, const QString& code, TWdFormatOptions options) {
    return AddFormatByRegEx(text, code, {}, {}, options);
}

QString RemoveFormattingCodes(const QString& text, const QStringList& userStyleTags) {
    QString result = text;
    if (result.contains(u'|') || result.contains(u':')) {
        const TWdFormatOptions both = foBarType | foColonType;
        for (const QString& tag : userStyleTags)
            result = RemoveFormattingCodeByRegEx(result, tag, both);
        for (const QString& code : RegExCodes())
            result = RemoveFormattingCodeByRegEx(result, code, both);
        for (const QString& code : PairedCodes())
            result = RemoveFormattingCode(result, code);
    }
    return StripHtmlLikeTags(std::move(result));
}
