#pragma once

#include <QString>
#include <QStringView>

/// Pieces of one line of a backslash-marker database.
namespace SfmLine {

/// Trims white space and control characters at both ends.
QStringView Trimmed(QStringView text);

/// Splits a line that begins with a backslash into its marker (up to the first space, or the whole rest)
/// and its trimmed contents. Returns false for a line that does not begin with a backslash.
bool SplitField(QStringView line, QStringView* marker, QStringView* contents);

/// Appends a continuation line to a field's contents: one space, then the trimmed line; empty lines add
/// nothing.
void AppendContinuation(QString& contents, QStringView line);

/// The record-marker prefix: backslash, marker, one space.
QString RecordPrefix(const QString& marker);

} // namespace SfmLine
