#pragma once

#include "style/dictFormatU.h"

#include <QColor>
#include <QFont>

class TMzFontStyleInfo;
class TWdLexiconConfig;
class TWdWritingSystem;

/// The font a format style names: its family when it has one (else the application's), its size in points
/// when set, bold, italic and underline.
QFont StyleFont(const TMzFontStyleInfo& style);
/// A colour as the styles keep it (blue, green, red from the high byte down).
QColor StyleColor(quint32 color);
/// A view (the interface one unless asked) of a language's format of `type` as a font: what lists, boxes and
/// buttons show that language's words in. The application's font when the lexicon has no such format.
QFont InterfaceFont(const TWdLexiconConfig& settings, TWdFormatType type, const TWdWritingSystem* language,
                    TWdFormatViewType viewType = TWdFormatViewType::fvtInterface);
