/*
 * Turns the lexicon's format styles into Qt fonts and colours, with the application's font filling
 * in whatever a style leaves open.
 */
#include "appInterfaceFontsU.h"

#include "core/dictSettingsU.h"
#include "style/classStylesU.h"
#include "style/dictFormatsU.h"

#include <QApplication>

QFont StyleFont(const TMzFontStyleInfo& style) {
    QFont font = QApplication::font();
    if (!style.FontName().isEmpty())
        font.setFamily(style.FontName());
    // QFont accepts only point sizes above zero, so an unset size keeps the application's.
    if (style.Size() > 0)
        font.setPointSize(style.Size());
    font.setBold(style.IsBold());
    font.setItalic(style.IsItalic());
    font.setUnderline(style.IsUnderline());
    return font;
}

QColor StyleColor(quint32 color) {
    // Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QFont InterfaceFont(const TWdLexiconConfig& settings, TWdFormatType type, const TWdWritingSystem* language,
                    TWdFormatViewType viewType) {
    const TWdFormat* format = settings.Formats().GetFormat(type, language);
    const TWdFormatView* view = format ? format->Views().GetView(viewType) : nullptr;
    return view ? StyleFont(view->Style()) : QApplication::font();
}
