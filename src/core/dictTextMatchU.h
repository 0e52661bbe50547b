#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringMatcher>

/// The form in which searches compare text: lower-cased by the system's Unicode mapping and
/// accent-folded.
QString SearchFoldedText(const QString& text);

/// One search pattern, prepared once to be tried against many texts: a text matches when its folded
/// form equals the folded pattern, or when the folded pattern, as a regular expression, is found
/// anywhere in it. The pattern is folded before it is compiled, so "\S", "\W" and "\D" act as "\s",
/// "\w" and "\d". An invalid pattern matches only a text equal to it.
class TWdTextMatcher {
public:
    explicit TWdTextMatcher(const QString& pattern);

    bool IsValid() const { return FExpression.isValid(); }
    /// The expression engine's message for an invalid pattern; empty otherwise.
    QString ErrorString() const;
    const QString& FoldedPattern() const { return FFolded; }
    /// Text, lower-cased and folded, that every match contains; empty when there is none.
    const QString& RequiredText() const { return FRequired; }

    bool Matches(const QString& text) const;
    /// For a text already in its folded form, when one text is tried against several patterns.
    bool MatchesFolded(const QString& foldedText) const;

private:
    QString FFolded;
    QRegularExpression FExpression;
    /// Text that every match contains: the whole pattern when it is plain text (then no expression
    /// runs at all), the word inside a whole-words pattern, else empty.
    QString FRequired;
    /// Finds the required text regardless of case, before a text is lower-cased and folded.
    QStringMatcher FRequiredMatcher;
    bool FRequiredIsAscii = false;
    bool FIsLiteral = false;
};

/// Whether `text` matches the search pattern `pattern` (see TWdTextMatcher). Compiles the pattern on
/// every call: a search over many texts builds one TWdTextMatcher instead.
bool TextMatchesPattern(const QString& pattern, const QString& text);

/// `text` with every character that a regular expression gives a meaning escaped, so that it is
/// searched as written; other characters are left as they are, so that they still fold.
QString EscapeSearchText(const QString& text);
