#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TMzTextEncoding;

/// Every file the program writes goes through here: the data goes to a temporary file in the same folder,
/// which then replaces the target, so a crash or a full disk leaves the old file whole.
/// On failure, error (when given) receives a message naming the file.
bool SaveFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

/// Writes lines ending in CR LF (the last one included), the encoding's byte-order mark first.
bool SaveLinesAtomically(const QString& path, const QStringList& lines, const TMzTextEncoding& encoding,
                         QString* error = nullptr);
