#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

/// Inline formatting codes inside field text: the bar form "|fv word", "|fv{a run}", the colon form
/// "fv:word", "fv:{a run}" and the paired "|b ... |r", "|i ... |r". The writers turn them into their own
/// markup; indexing and search strip them.

enum TWdFormatOption {
    foColonType = 0x1,
    foBarType = 0x2,
};
Q_DECLARE_FLAGS(TWdFormatOptions, TWdFormatOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TWdFormatOptions)

/// Wraps every run marked with code (bar form, colon form, braced or not) in startFormat and endFormat,
/// scanning left to right. Handles "b", "i" and "r" as the paired forms.
QString AddFormat(const QString& text, const QString& code, const QString& startFormat,
                  const QString& endFormat);

/// The regular-expression variant: with foBarType the bar forms, with foColonType the colon forms (bar
/// first when both). The formats are inserted literally, so a backslash in them is not a back reference.
QString AddFormatByRegEx(const QString& text, const QString& code, const QString& startFormat,
                         const QString& endFormat, TWdFormatOptions options);

QString RemoveFormattingCode(const QString& text, const QString& code);
QString RemoveFormattingCodeByRegEx(const QString& text, const QString& code, TWdFormatOptions options);

/// Plain text of a field: drops the user style tags, the known codes and HTML-like tags. A text with a
/// "<" or ">" that is not a tag has all of them escaped as entities instead.
QString RemoveFormattingCodes(const QString& text, const QStringList& userStyleTags);
