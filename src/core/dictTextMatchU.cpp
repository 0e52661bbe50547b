#include "core/dictTextMatchU.h"

#include "core/dictSearchPatternU.h"
#include "text/classAccentFoldingU.h"

#include <optional>

namespace {

constexpr QStringView kMetaCharacters = u"\\^$.|?*+()[]{}";

bool IsMetaCharacter(QChar c) {
    return kMetaCharacters.contains(c);
}

/// Every character the accent folding changes lies at U+00C0 or above; most texts have none, and
/// skip the folding's copy.
bool MayNeedFolding(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0xC0)
            return true;
    return false;
}

/// Whether lower-casing and folding could turn some character of the text into an ASCII letter: accented
/// Latin letters, combining marks (which folding drops), letter-like symbols such as the Kelvin sign.
/// Other scripts never become ASCII.
bool MayBecomeAscii(QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xC0 && u <= 0x24F) || (u >= 0x300 && u <= 0x36F) || (u >= 0x1E00 && u <= 0x1EFF) ||
            (u >= 0x2100 && u <= 0x214F))
            return true;
    }
    return false;
}

bool IsAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

/// The text a pattern stands for when it uses no expression syntax (a backslash before punctuation
/// only escapes it); nothing when it does.
std::optional<QString> PlainText(QStringView pattern) {
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            // A backslash before any ASCII character that is neither letter, digit nor space escapes it.
            const bool escapesPunctuation = i + 1 < pattern.size() && pattern[i + 1].unicode() > 0x20 &&
                                            pattern[i + 1].unicode() < 0x7F &&
                                            !pattern[i + 1].isLetterOrNumber();
            if (!escapesPunctuation)
                return std::nullopt;
            text += pattern[++i];
        } else if (IsMetaCharacter(c)) {
            return std::nullopt;
        } else {
            text += c;
        }
    }
    return text;
}

/// The plain word a whole-words pattern wraps, or empty.
QString WholeWordsCore(const QString& folded) {
    const QString& prefix = WholeWordsPrefix();
    const QString& suffix = WholeWordsSuffix();
    if (folded.size() <= prefix.size() + suffix.size() || !folded.startsWith(prefix) ||
        !folded.endsWith(suffix))
        return QString();
    const auto core =
        PlainText(QStringView(folded).sliced(prefix.size(), folded.size() - prefix.size() - suffix.size()));
    return core.value_or(QString());
}

} // namespace

QString SearchFoldedText(const QString& text) {
    QString lower = text.toLower();
    return MayNeedFolding(lower) ? FoldAccents(lower) : lower;
}

TWdTextMatcher::TWdTextMatcher(const QString& pattern)
    : FFolded(SearchFoldedText(pattern)),
      FExpression(FFolded, QRegularExpression::UseUnicodePropertiesOption) {
    if (const auto plain = PlainText(FFolded)) {
        FRequired = *plain;
        FIsLiteral = true;
    } else {
        FRequired = WholeWordsCore(FFolded);
        if (FExpression.isValid())
            FExpression.optimize();
    }
    FRequiredMatcher = QStringMatcher(FRequired, Qt::CaseInsensitive);
    FRequiredIsAscii = IsAscii(FRequired);
}

QString TWdTextMatcher::ErrorString() const {
    return FExpression.isValid() ? QString() : FExpression.errorString();
}

bool TWdTextMatcher::Matches(const QString& text) const {
    // Most texts of a lexicon cannot hold the pattern's required word at all. When no character of the
    // text can fold into one of that word's, lower-casing changes only case, so a case-blind look for the
    // word rules the text out without the copies that lower-casing and folding make.
    if (!FRequired.isEmpty()) {
        const bool caseOnly = FRequiredIsAscii ? !MayBecomeAscii(text) : !MayNeedFolding(text);
        if (caseOnly && FRequiredMatcher.indexIn(text) < 0)
            return false;
    }
    return MatchesFolded(SearchFoldedText(text));
}

bool TWdTextMatcher::MatchesFolded(const QString& foldedText) const {
    if (foldedText == FFolded)
        return true;
    if (FIsLiteral)
        return foldedText.contains(FRequired);
    if (!FExpression.isValid() || !foldedText.contains(FRequired))
        return false;
    return FExpression.match(foldedText).hasMatch();
}

bool TextMatchesPattern(const QString& pattern, const QString& text) {
    return TWdTextMatcher(pattern).Matches(text);
}

QString EscapeSearchText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (QChar c : text) {
        if (IsMetaCharacter(c))
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}
