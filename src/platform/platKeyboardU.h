#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

/// The keyboard layouts of the system. Writing systems only name a layout by its 32-bit identifier; this
/// layer turns an identifier into a language name and makes a layout the active one.
class TPlKeyboards {
public:
    virtual ~TPlKeyboards() = default;
    /// The layouts the user has installed.
    virtual std::vector<quint32> InstalledLayouts() const = 0;
    /// The system's name of the language of a layout; empty when the system does not know it.
    virtual QString LayoutLanguageName(quint32 layoutId) const = 0;
    /// Makes the layout active for typing; false when it cannot be done.
    virtual bool Activate(quint32 layoutId) = 0;
    virtual quint32 ActiveLayout() const = 0;
};

/// No system layouts: identifiers are kept as data, nothing is activated, and typing stays as it is.
class TPlNullKeyboards : public TPlKeyboards {
public:
    std::vector<quint32> InstalledLayouts() const override { return {}; }
    QString LayoutLanguageName(quint32) const override { return {}; }
    bool Activate(quint32) override { return false; }
    quint32 ActiveLayout() const override { return 0; }
};

/// The keyboard layer in use; the null one unless another is put in place.
TPlKeyboards& Keyboards();

/// Puts another keyboard layer in place for its lifetime (tests, a platform that has layouts).
class TPlScopedKeyboards {
public:
    explicit TPlScopedKeyboards(TPlKeyboards* keyboards);
    ~TPlScopedKeyboards();
    TPlScopedKeyboards(const TPlScopedKeyboards&) = delete;
    TPlScopedKeyboards& operator=(const TPlScopedKeyboards&) = delete;

private:
    TPlKeyboards* FSaved;
};
