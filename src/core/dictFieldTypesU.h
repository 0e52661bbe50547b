#pragma once

#include "core/dictMarkersU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TWdWritingSystems;

/// The display items: one per kind of field object and per item that display and export settings select.
enum class TWdFieldType {
    wdBorrowedWord,
    wdBibliography,
    wdCategory,
    wdCrossRef,
    wdCustomField,
    wdEncycInfo,
    wdEtymology,
    wdExample,
    wdExampleRef,
    wdFileField,
    wdGloss,
    wdImage,
    wdLexFunction,
    wdLiteralMeaning,
    wdMainCrossRef,
    wdMorphology,
    wdNotes,
    wdParadigm,
    wdPartOfSpeech,
    wdPhoneticForm,
    wdRestrictions,
    wdScientificName,
    wdSubEntry,
    wdUsage,
    wdVariant,
    wdVernacularGloss,
};
constexpr int kFieldTypeCount = static_cast<int>(TWdFieldType::wdVernacularGloss) + 1;
/// Fits the 32 bits in which the set is stored.
using TWdFieldTypes = TWdEnumSet<TWdFieldType>;

/// A custom-field tag as shown: underscores become spaces and the "custom-entry-" and "custom-sense-"
/// prefixes go.
QString GetDisplayTag(const QString& tag);

/// The writing systems in which one kind of field occurs in the open lexicon.
class TWdFieldUsageInfoItem {
public:
    explicit TWdFieldUsageInfoItem(TWdFieldType fieldType);
    ~TWdFieldUsageInfoItem();

    TWdFieldType FieldType() const { return FFieldType; }
    QString Tag() const { return FTag; }
    void SetTag(const QString& tag) { FTag = tag; }
    /// Lists the writing systems without owning them.
    TWdWritingSystems& WritingSystems() { return *FWritingSystems; }
    const TWdWritingSystems& WritingSystems() const { return *FWritingSystems; }

private:
    TWdFieldType FFieldType;
    QString FTag;
    std::unique_ptr<TWdWritingSystems> FWritingSystems;
};

/// Which optional fields, labels and tags a lexicon actually uses; filled while parsing.
class TWdFieldUsageInfo {
public:
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TWdFieldUsageInfoItem* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    /// Records that a field of `fieldType` occurs in `ws`.
    void AddWritingSystemUsed(TWdFieldType fieldType, TWdWritingSystem* ws);
    bool IsFieldUsed(TWdFieldType fieldType) const { return Find(fieldType) != nullptr; }
    TWdFieldUsageInfoItem* Find(TWdFieldType fieldType) const;

    /// Sorted lists without duplicates.
    QStringList& UsedLexFns() { return FUsedLexFns; }
    QStringList& UsedParadigms() { return FUsedParadigms; }
    QStringList& UsedNotes() { return FUsedNotes; }
    QStringList& UsedCustomFields() { return FUsedCustomFields; }
    const QStringList& UsedLexFns() const { return FUsedLexFns; }
    const QStringList& UsedParadigms() const { return FUsedParadigms; }
    const QStringList& UsedNotes() const { return FUsedNotes; }
    const QStringList& UsedCustomFields() const { return FUsedCustomFields; }
    void AddUsedLexFn(const QString& caption) { AddSorted(FUsedLexFns, caption); }
    void AddUsedParadigm(const QString& label) { AddSorted(FUsedParadigms, label); }
    void AddUsedNote(const QString& tag) { AddSorted(FUsedNotes, tag); }
    void AddUsedCustomField(const QString& tag) { AddSorted(FUsedCustomFields, tag); }
    /// Adds what `other` found after what this one found, as if one parse had met both in turn.
    void MergeFrom(const TWdFieldUsageInfo& other);

private:
    static void AddSorted(QStringList& list, const QString& text);

    std::vector<std::unique_ptr<TWdFieldUsageInfoItem>> FList;
    QStringList FUsedLexFns;
    QStringList FUsedParadigms;
    QStringList FUsedNotes;
    QStringList FUsedCustomFields;
};

/// How one custom field of a Kova lexicon is shown.
class TWdCustomFieldSetting {
public:
    void Assign(const TWdCustomFieldSetting& source);
    bool Equals(const TWdCustomFieldSetting& other) const;
    /// The caption in `interfaceLang`, else the first caption, else the tag as shown followed by ":".
    QString GetCaption(const QString& interfaceLang) const;
    /// Fields the Kova reader turns into fields of their own, never offered as custom fields.
    bool IsBuiltInTarnelField() const;

    QString FieldTag() const { return FFieldTag; }
    void SetFieldTag(const QString& tag) { FFieldTag = tag; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TWdDisplayNames& DisplayNames() { return FDisplayNames; }
    const TWdDisplayNames& DisplayNames() const { return FDisplayNames; }
    QString Description() const { return FDescription; }
    void SetDescription(const QString& value) { FDescription = value; }
    bool IsMultiLingual() const { return FIsMultiLingual; }
    void SetIsMultiLingual(bool value) { FIsMultiLingual = value; }

private:
    QString FFieldTag;
    bool FEnabled = true;
    TWdDisplayNames FDisplayNames;
    QString FDescription;
    bool FIsMultiLingual = false;
};

/// The custom-field settings of a lexicon, owned, in order.
class TWdCustomFieldSettings {
public:
    /// Appends a new enabled setting.
    TWdCustomFieldSetting* Add(const QString& fieldTag);
    TWdCustomFieldSetting* FindOrAdd(const QString& fieldTag);
    /// Tags compare ignoring ASCII case.
    TWdCustomFieldSetting* Find(const QString& fieldTag) const;
    /// False for an unknown tag.
    bool IsEnabled(const QString& fieldTag) const;
    void Assign(const TWdCustomFieldSettings& source);
    bool Equals(const TWdCustomFieldSettings& other) const;
    void Clear() { FList.clear(); }
    /// The order is the order of the lexicon; sorting keeps it.
    void Sort() {}
    int Count() const { return static_cast<int>(FList.size()); }
    TWdCustomFieldSetting* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

    static bool IsScientificNameType(const QString& type);
    static bool IsLiteralMeaningType(const QString& type);

private:
    std::vector<std::unique_ptr<TWdCustomFieldSetting>> FList;
};

/// One group of markers of the configuration wizard's markers page.
struct TWdMarkersByCategoryItem {
    QString Title;
    TWdMarkerType MarkerType = TWdMarkerType::sfmNone;
    /// Borrowed from the settings' markers.
    std::vector<TWdMarker*> Markers;
};

/// The configured markers grouped under the titles of the markers page; paradigm markers are left out,
/// they have a page of their own.
class TWdMarkersByCategory {
public:
    /// Regroups `markers` in the fixed order of the group titles; empty groups are kept.
    void Build(const TWdMarkers& markers);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdMarkersByCategoryItem* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    /// The title of the group `type` belongs to.
    static QString GetGroupTitle(TWdMarkerType type);

private:
    std::vector<std::unique_ptr<TWdMarkersByCategoryItem>> FList;
};

/// One group of custom fields of the configuration wizard.
struct TWdCustomFieldsByCategoryItem {
    QString Title;
    TWdFieldType FieldType = TWdFieldType::wdCustomField;
    /// Borrowed from the settings' custom-field settings.
    std::vector<TWdCustomFieldSetting*> Settings;
};

class TWdCustomFieldsByCategory {
public:
    TWdCustomFieldsByCategoryItem* Add(const QString& title, TWdFieldType fieldType);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdCustomFieldsByCategoryItem* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdCustomFieldsByCategoryItem>> FList;
};
