/*
 * Copies, compares and describes font styles. Assign and Equals cover the same six fields, so a
 * field added to one belongs in the other as well, or copies would stop comparing as their source
 * does.
 */
#include "style/classStylesU.h"

using namespace Qt::StringLiterals;

void TMzFontStyleInfo::Assign(const TMzFontStyleInfo& source) {
    FFontName = source.FFontName;
    FSize = source.FSize;
    FColor = source.FColor;
    FStyle = source.FStyle;
    FEffects = source.FEffects;
    FLineHeight = source.FLineHeight;
}

bool TMzFontStyleInfo::Equals(const TMzFontStyleInfo& other) const {
    return FFontName == other.FFontName && FSize == other.FSize && FColor == other.FColor &&
           FStyle == other.FStyle && FEffects == other.FEffects && FLineHeight == other.FLineHeight;
}

// Effects and line height keep their earlier values, so a reused style may still carry them.
void TMzFontStyleInfo::SetAttributes(const QString& fontName, int size, int style, quint32 color) {
    FFontName = fontName;
    FSize = size;
    FStyle = style;
    FColor = color;
}

// Style bits come before effect bits, and line height, colour and character set are not mentioned.
QString TMzFontStyleInfo::GetDescription() const {
    QString result = FFontName + u", "_s + QString::number(FSize) + u" pt"_s;
    if (FStyle & fsBold)
        result += u", Bold"_s;
    if (FStyle & fsItalic)
        result += u", Italic"_s;
    if (FStyle & fsUnderline)
        result += u", Underline"_s;
    if (FEffects & feAllCaps)
        result += u", All caps"_s;
    if (FEffects & feSmallCaps)
        result += u", Small caps"_s;
    return result;
}
