#pragma once

#include <QString>
#include <QStringList>

/// The font families installed on this computer, which decide whether a configured font can be used or
/// a fallback must stand in for it.
class TPlFontList {
public:
    virtual ~TPlFontList() = default;
    virtual QStringList Families() const = 0;

    /// Family names compare without case, as the font system matches them.
    bool IsInstalled(const QString& family) const;
};

/// The families Qt's font database knows. The database needs a GUI application object; without one
/// (command line, tests) nothing counts as installed, so every default falls back to its standard font.
class TPlQtFontList : public TPlFontList {
public:
    QStringList Families() const override;
};

/// A fixed list of families.
class TPlFakeFontList : public TPlFontList {
public:
    TPlFakeFontList() = default;
    explicit TPlFakeFontList(const QStringList& families) : Installed(families) {}
    QStringList Families() const override { return Installed; }

    QStringList Installed;
};
