#pragma once

#include <QByteArray>
#include <QImage>

/// Reads a PCX picture (the old paint-program format that lexicons still carry): run-length encoded
/// 1-bit monochrome, 1-bit four-plane (16 colours from the header's palette), 8-bit with the 256-colour
/// palette at the end of the file, and 8-bit three- or four-plane true colour. A null image for anything
/// else or a damaged file.
QImage ReadPcxImage(const QByteArray& bytes);
