#pragma once

#include "style/classFontTablesU.h"

/// The installed fonts as Qt's font database reports them: one face per character set, from the writing
/// systems the family supports. The database needs a GUI application object; without one (command line)
/// no family counts as installed, and every family gets the one ANSI row of a font the table does not know.
class TWdQtFontEnumerator : public TMzFontEnumerator {
public:
    TMzFontFamilyFonts EnumerateFamily(const QString& family) const override;
};

/// The enumerator the document writers use unless given another.
const TMzFontEnumerator& DefaultFontEnumerator();
