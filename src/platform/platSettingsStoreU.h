#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class QSettings;

/// The user's own settings: named values under keys that nest like folders ("Export\Page" or
/// "Export/Page"), all below the program's root. Every value is kept as text and the typed accessors
/// convert it without regard to the user's locale, so a value written under one locale reads back under
/// any other. Reading never creates a key; writing creates the key and its parents.
class TPlSettingsStore {
public:
    virtual ~TPlSettingsStore() = default;

    virtual bool KeyExists(const QString& key) const = 0;
    virtual bool ValueExists(const QString& key, const QString& name) const = 0;
    /// The names of the values directly under `key`, without those of its sub-keys.
    virtual QStringList ValueNames(const QString& key) const = 0;
    /// The stored text, or nothing when the value is missing.
    virtual std::optional<QString> ReadText(const QString& key, const QString& name) const = 0;
    virtual bool WriteText(const QString& key, const QString& name, const QString& value) = 0;
    /// True when the value is gone afterwards, also when there was none.
    virtual bool DeleteValue(const QString& key, const QString& name) = 0;
    /// Removes the key with its values and sub-keys.
    virtual bool DeleteKey(const QString& key) = 0;
    /// Makes the writes so far permanent; false when they could not be kept.
    virtual bool Flush() { return true; }

    /// The typed readers give nothing for a missing value and for one whose text is not of the type.
    std::optional<QString> ReadString(const QString& key, const QString& name) const;
    std::optional<qint32> ReadInteger(const QString& key, const QString& name) const;
    /// "true"/"false" in any case, or an integer (non-zero is true).
    std::optional<bool> ReadBoolean(const QString& key, const QString& name) const;
    /// A finite number with "." as the decimal separator.
    std::optional<double> ReadFloat(const QString& key, const QString& name) const;

    bool WriteString(const QString& key, const QString& name, const QString& value);
    bool WriteInteger(const QString& key, const QString& name, qint32 value);
    bool WriteBoolean(const QString& key, const QString& name, bool value);
    /// Writes the shortest text that reads back as the same number; infinities and NaN are refused.
    bool WriteFloat(const QString& key, const QString& name, double value);

    /// "Export\Page", "/Export//Page/" and "Export/Page" all name the key "Export/Page".
    static QString NormaliseKey(const QString& key);
    /// Value names hold no key separator.
    static bool IsValidValueName(const QString& name);
};

/// The user's settings through Qt: the registry key "Software\Ulvane\Glossmere" of the current user on
/// Windows, the user's "Ulvane/Glossmere" configuration file elsewhere.
class TPlQtSettingsStore : public TPlSettingsStore {
public:
    TPlQtSettingsStore();
    /// A settings file of its own in INI form (tests, portable installations).
    explicit TPlQtSettingsStore(const QString& iniFile);
    ~TPlQtSettingsStore() override;

    /// Where the values live: the registry path or the file name.
    QString Location() const;

    bool KeyExists(const QString& key) const override;
    bool ValueExists(const QString& key, const QString& name) const override;
    QStringList ValueNames(const QString& key) const override;
    std::optional<QString> ReadText(const QString& key, const QString& name) const override;
    bool WriteText(const QString& key, const QString& name, const QString& value) override;
    bool DeleteValue(const QString& key, const QString& name) override;
    bool DeleteKey(const QString& key) override;
    bool Flush() override;

private:
    static QString Path(const QString& key, const QString& name);
    /// Opened on first use, so a run that never needs the user's settings never touches them.
    QSettings& Settings() const;

    QString FIniFile;
    mutable std::unique_ptr<QSettings> FSettings;
};

/// Settings held in memory only, for tests. Keys and names compare exactly.
class TPlMemorySettingsStore : public TPlSettingsStore {
public:
    bool KeyExists(const QString& key) const override;
    bool ValueExists(const QString& key, const QString& name) const override;
    QStringList ValueNames(const QString& key) const override;
    std::optional<QString> ReadText(const QString& key, const QString& name) const override;
    bool WriteText(const QString& key, const QString& name, const QString& value) override;
    bool DeleteValue(const QString& key, const QString& name) override;
    bool DeleteKey(const QString& key) override;

    /// Every key that exists, normalised, in sorted order.
    QStringList Keys() const;
    /// Writes to this key (normalised) fail, as a key the user may not change would.
    QString FailWritesTo;

private:
    /// Normalised key -> value name -> text. A key is listed once it has been written to.
    std::map<QString, std::map<QString, QString>> FKeys;
};
