#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

/// Looks up the translation of an English interface text for one interface locale.
/// The message catalogues plug in here; without them every text stays English.
class TWdTranslator {
public:
    virtual ~TWdTranslator() = default;
    virtual QString Translate(const QString& locale, const QString& text) const = 0;
};

/// No catalogues: every locale gets the English text.
class TWdNullTranslator : public TWdTranslator {
public:
    QString Translate(const QString&, const QString& text) const override { return text; }
};

/// The translator that default names and labels are taken from.
const TWdTranslator& ActiveTranslator();
/// Puts another translator in place for its lifetime (start-up, tests).
class TWdScopedTranslator {
public:
    explicit TWdScopedTranslator(const TWdTranslator* translator);
    ~TWdScopedTranslator();
    TWdScopedTranslator(const TWdScopedTranslator&) = delete;
    TWdScopedTranslator& operator=(const TWdScopedTranslator&) = delete;

private:
    /// The translator this put in place.
    const TWdTranslator* FSaved;
};

/// One name of something in one interface language.
struct TWdDisplayName {
    QString Lang;
    QString DisplayName;
};

/// Names of one thing per interface-language code, at most one per code (codes compare exactly), kept in the
/// order they were added.
class TWdDisplayNames {
public:
    /// Replaces the name for `lang` or appends one; an empty name never overwrites an existing one.
    TWdDisplayName* Add(const QString& lang, const QString& name);
    void Remove(const QString& lang);
    void Clear() { FItems.clear(); }
    void Assign(const TWdDisplayNames& source);
    /// Same codes and names in the same order.
    bool Equals(const TWdDisplayNames& other) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    const TWdDisplayName& Item(int i) const { return *FItems[static_cast<size_t>(i)]; }
    QString FirstText() const;
    QString GetDisplayNameOrBlank(const QString& lang) const;
    /// The name for `lang`, else the first name: something is always shown when any name exists.
    QString GetDisplayName(const QString& lang) const;
    /// True when no item carries a non-empty name.
    bool IsEmpty() const;

    /// Adds the translation of the English `text` under every locale code of `locales`; nothing without
    /// a locale list.
    void LoadTranslations(const QStringList* locales, const QString& text);

private:
    const TWdDisplayName* Find(const QString& lang) const;

    std::vector<std::unique_ptr<TWdDisplayName>> FItems;
};
