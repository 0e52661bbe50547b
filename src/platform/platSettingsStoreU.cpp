/*
 * Keeps named settings as text and converts them to and from numbers and booleans. The typed
 * readers and writers of the base class go through the virtual ReadText and WriteText, so a store
 * only has to supply text access. One store sits on a QSettings object that is opened on first
 * use, the other on a sorted map in memory. Both bring keys to one normal form before using them.
 * Writes to the Qt store are confirmed only by Flush, which should follow the last of them.
 */
#include "platform/platSettingsStoreU.h"

#include <QLocale>
#include <QSettings>
#include <cmath>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------------------------------------
// Typed access, the same for every store

std::optional<QString> TPlSettingsStore::ReadString(const QString& key, const QString& name) const {
    return ReadText(key, name);
}

std::optional<qint32> TPlSettingsStore::ReadInteger(const QString& key, const QString& name) const {
    const std::optional<QString> text = ReadText(key, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // toInt also fails on overflow, so "2147483648" gives nothing rather than a wrapped number.
    const qint32 value = text->toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<bool> TPlSettingsStore::ReadBoolean(const QString& key, const QString& name) const {
    const std::optional<QString> text = ReadText(key, name);
    if (!text)
        return std::nullopt;
    if (text->compare("true"_L1, Qt::CaseInsensitive) == 0)
        return true;
    if (text->compare("false"_L1, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // Text that is neither word must be a whole number: "1" and "-3" are true, "0" is false, and
    // "yes" gives nothing.
    const qint64 number = text->toLongLong(&ok);
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

std::optional<double> TPlSettingsStore::ReadFloat(const QString& key, const QString& name) const {
    const std::optional<QString> text = ReadText(key, name);
    if (!text)
        return std::nullopt;
    // QString's own conversion is the C locale's whatever the user's locale is.
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

bool TPlSettingsStore::WriteString(const QString& key, const QString& name, const QString& value) {
    return WriteText(key, name, value);
}

bool TPlSettingsStore::WriteInteger(const QString& key, const QString& name, qint32 value) {
    return WriteText(key, name, QString::number(value));
}

bool TPlSettingsStore::WriteBoolean(const QString& key, const QString& name, bool value) {
    return WriteText(key, name, value ? u"true"_s : u"false"_s);
}

bool TPlSettingsStore::WriteFloat(const QString& key, const QString& name, double value) {
    if (!std::isfinite(value))
        return false;
    return WriteText(key, name, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

QString TPlSettingsStore::NormaliseKey(const QString& key) {
    QString path = key;
    path.replace(u'\\', u'/');
    // Skipping empty parts drops leading, trailing and doubled separators; a key of separators
    // alone becomes the empty string, which stands for the root.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.join(u'/');
}

bool TPlSettingsStore::IsValidValueName(const QString& name) {
    // A separator in the name would make the value land under a sub-key: "Page/Size" under
    // "Export" would be taken as "Size" under "Export/Page".
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// ---------------------------------------------------------------------------------------------------------
// Qt settings

TPlQtSettingsStore::TPlQtSettingsStore() = default;

TPlQtSettingsStore::TPlQtSettingsStore(const QString& iniFile) : FIniFile(iniFile) {
}

TPlQtSettingsStore::~TPlQtSettingsStore() = default;

QSettings& TPlQtSettingsStore::Settings() const {
    // The method is const because reading opens the settings too, hence the mutable pointer. The
    // same object serves later calls, so a group begun on it must be ended again.
    if (!FSettings) {
        if (FIniFile.isEmpty())
            FSettings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                    u"Ulvane"_s, u"Glossmere"_s);
        else
            FSettings = std::make_unique<QSettings>(FIniFile, QSettings::IniFormat);
    }
    return *FSettings;
}

QString TPlQtSettingsStore::Location() const {
    return Settings().fileName();
}

QString TPlQtSettingsStore::Path(const QString& key, const QString& name) {
    const QString group = NormaliseKey(key);
    // A value under the root gets no leading slash: "Lang" stays "Lang", while "Lang" under
    // "Export\Page" becomes "Export/Page/Lang".
    return group.isEmpty() ? name : group + u'/' + name;
}

bool TPlQtSettingsStore::KeyExists(const QString& key) const {
    const QString group = NormaliseKey(key);
    if (group.isEmpty())
        return true;
    // Groups exist only while something lies in them; looking inside one does not make it.
    QSettings& settings = Settings();
    // The group prefix applies to later calls on the shared object until endGroup; without that
    // call, the full paths built by Path would be looked up inside this group.
    settings.beginGroup(group);
    const bool exists = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return exists;
}

bool TPlQtSettingsStore::ValueExists(const QString& key, const QString& name) const {
    // The name is checked first, so a bad name counts as missing instead of finding a value in a
    // sub-key.
    return IsValidValueName(name) && Settings().contains(Path(key, name));
}

QStringList TPlQtSettingsStore::ValueNames(const QString& key) const {
    QSettings& settings = Settings();
    settings.beginGroup(NormaliseKey(key));
    const QStringList names = settings.childKeys();
    settings.endGroup();
    return names;
}

std::optional<QString> TPlQtSettingsStore::ReadText(const QString& key, const QString& name) const {
    // The explicit test tells a missing value from a stored empty text; value() alone would give
    // an empty string for both.
    if (!ValueExists(key, name))
        return std::nullopt;
    const QVariant value = Settings().value(Path(key, name));
    // An INI value with an unquoted comma comes back as a list; it was one text when written.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u", "_s);
    return value.toString();
}

bool TPlQtSettingsStore::WriteText(const QString& key, const QString& name, const QString& value) {
    // setValue returns nothing, so only a bad name or a read-only store can be reported here.
    // Trouble with the storage itself shows up in Flush.
    if (!IsValidValueName(name) || !Settings().isWritable())
        return false;
    Settings().setValue(Path(key, name), value);
    return true;
}

bool TPlQtSettingsStore::DeleteValue(const QString& key, const QString& name) {
    if (!IsValidValueName(name))
        return false;
    // Nothing to delete is a success even in a read-only store, which is why this comes before the
    // isWritable test.
    if (!Settings().contains(Path(key, name)))
        return true;
    if (!Settings().isWritable())
        return false;
    Settings().remove(Path(key, name));
    return true;
}

bool TPlQtSettingsStore::DeleteKey(const QString& key) {
    const QString group = NormaliseKey(key);
    // The root is refused because QSettings::remove with an empty key removes everything in the
    // current group, here the whole of the settings.
    if (group.isEmpty() || !Settings().isWritable())
        return false;
    Settings().remove(group);
    return true;
}

bool TPlQtSettingsStore::Flush() {
    // sync() writes out pending changes and takes in those made by others; the status is read
    // after it so that its errors count.
    Settings().sync();
    return Settings().status() == QSettings::NoError;
}

// ---------------------------------------------------------------------------------------------------------
// In memory

bool TPlMemorySettingsStore::KeyExists(const QString& key) const {
    const QString group = NormaliseKey(key);
    if (group.isEmpty() || FKeys.contains(group))
        return true;
    // A parent is not listed in the map itself, so it exists if some key begins with its name and
    // a slash. The keys are sorted, so the first one not below "Export/" settles it: "Export/Page"
    // makes "Export" exist, "Exports" does not.
    const QString prefix = group + u'/';
    const auto next = FKeys.lower_bound(prefix);
    return next != FKeys.end() && next->first.startsWith(prefix);
}

bool TPlMemorySettingsStore::ValueExists(const QString& key, const QString& name) const {
    return ReadText(key, name).has_value();
}

QStringList TPlMemorySettingsStore::ValueNames(const QString& key) const {
    QStringList names;
    // find, unlike operator[], adds no entry, so reading leaves the set of keys as it was. The
    // names come out in the map's sorted order.
    const auto found = FKeys.find(NormaliseKey(key));
    if (found != FKeys.end())
        for (const auto& [name, text] : found->second)
            names.append(name);
    return names;
}

std::optional<QString> TPlMemorySettingsStore::ReadText(const QString& key, const QString& name) const {
    const auto found = FKeys.find(NormaliseKey(key));
    if (found == FKeys.end())
        return std::nullopt;
    const auto value = found->second.find(name);
    if (value == found->second.end())
        return std::nullopt;
    return value->second;
}

bool TPlMemorySettingsStore::WriteText(const QString& key, const QString& name, const QString& value) {
    const QString group = NormaliseKey(key);
    if (!IsValidValueName(name) || (!FailWritesTo.isEmpty() && group == NormaliseKey(FailWritesTo)))
        return false;
    // operator[] creates the key on its first write. The refusals come before it, so a failed
    // write leaves no empty key behind.
    FKeys[group][name] = value;
    return true;
}

bool TPlMemorySettingsStore::DeleteValue(const QString& key, const QString& name) {
    const auto found = FKeys.find(NormaliseKey(key));
    // Only the value goes; a key emptied this way stays listed and still exists for KeyExists.
    if (found != FKeys.end())
        found->second.erase(name);
    return true;
}

bool TPlMemorySettingsStore::DeleteKey(const QString& key) {
    const QString group = NormaliseKey(key);
    if (group.isEmpty())
        return false;
    const QString prefix = group + u'/';
    // The slash in the prefix limits this to real sub-keys: deleting "Export" takes "Export/Page"
    // with it but leaves "Exports". A key that was not there also counts as deleted.
    std::erase_if(FKeys,
                  [&](const auto& item) { return item.first == group || item.first.startsWith(prefix); });
    return true;
}

QStringList TPlMemorySettingsStore::Keys() const {
    QStringList keys;
    for (const auto& [key, values] : FKeys)
        keys.append(key);
    return keys;
}
