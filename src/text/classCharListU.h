#pragma once

#include <QString>
#include <QStringList>

/// Reads a character list of the configuration file: items separated by spaces, where "$", "U+"
/// and "&#x" followed by hexadecimal digits stand for a code point, and a ";" that closes such an
/// escape also ends the item.
QStringList CharListFromString(const QString& text);

/// Writes items so that CharListFromString gives them back: joined by single spaces, with spaces,
/// escape look-alikes and characters an escape would swallow written as escapes.
QString CharListToString(const QStringList& items);
