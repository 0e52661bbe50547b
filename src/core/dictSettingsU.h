#pragma once

#include "core/dictFieldTypesU.h"
#include "core/dictHomePageSettingsU.h"
#include "core/dictMarkersU.h"
#include "text/dictWritingSystemU.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <memory>

class TMzCollatorFactory;
class TWdCategories;
class TWdCustomFieldSettings;
class TWdFormats;
class TWdMarkers;
class TWdOmitRules;
class TWdRanges;
class TWdWritingSystem;
class TWdWritingSystems;

/// What the user of this copy of a lexicon may do.
enum class TWdPermission {
    wdChangeConfig,
    wdDistribute,
    wdEdit,
    wdOpen,
    wdClose,
    wdPrint,
    wdExportToWord,
    wdExportToWeb
};
using TWdPermissions = TWdEnumSet<TWdPermission>;

/// How parts of speech are shown.
enum class TWdCase { lcKeepSame, lcLowerCase, lcUpperCase };

/// How the record editor labels fields.
enum class TWdEditMarkersViewMode { emvMarkers, emvFieldNames, emvMarkersAndFieldNames };

/// The settings of one lexicon: everything its configuration file stores, and a few per-session switches.
/// It owns the writing systems (the first is always the main one), markers, formats, categories, omit
/// rules, record template, custom-field settings, home-page settings and Kova ranges.
class TWdLexiconConfig {
public:
    /// Starts with one main writing system in "Lucida Sans Unicode" and its default formats.
    /// `factory` and `locales` are handed to the writing systems; `locales` are the interface languages in
    /// which default labels and names are made.
    explicit TWdLexiconConfig(TMzCollatorFactory* factory = nullptr,
                              const QStringList& locales = {QStringLiteral("en")});
    ~TWdLexiconConfig();
    TWdLexiconConfig(const TWdLexiconConfig&) = delete;
    TWdLexiconConfig& operator=(const TWdLexiconConfig&) = delete;

    /// Back to the defaults a configuration file is read over.
    void Clear();
    /// Deep copy of everything a configuration stores; the copied formats are moved to the copied writing
    /// systems. The shortcut switches and the editor's view mode stay. `source`'s writing systems are
    /// linked with their copies (see `TWdWritingSystem::AssignLink`).
    void Assign(TWdLexiconConfig& source);
    /// Whether everything `Assign` copies is the same.
    bool Equals(const TWdLexiconConfig& other) const;
    /// Whether the change from `saved` (null: nothing saved) needs the lexicon to be loaded again.
    /// Switching sorting from the end or the part-of-speech index off does not; switching them on does.
    bool IsChangedEnoughToReload(const TWdLexiconConfig* saved) const;

    /// The main writing system, or null.
    TWdWritingSystem* GetLanguage() const;
    /// Adds a gloss writing system (a known language name gives its presets) with its formats; from the
    /// second gloss language on they are coloured so the languages can be told apart.
    TWdWritingSystem* AddGlossLanguage(const QString& name);
    /// Adds an alternative writing system with its formats, its entry names coloured by its number.
    TWdWritingSystem* AddAltLanguage(const QString& name);
    /// The writing system of the field marker `code`, resolved once and remembered on the marker. The main
    /// writing system only comes back for vernacular fields.
    TWdWritingSystem* GetLanguageFromMarker(const QString& code) const;
    /// The display name in `interfaceLang` of the writing system that answers to `name`, else `name`.
    QString TranslateLanguage(const QString& name, const QString& interfaceLang) const;
    /// Adds the main writing system's formats and the language-independent ones where missing.
    void InitialiseFonts();
    /// The change-table file, in the database folder when it was given without one.
    QString GetFullMttFilename(const QString& databasePath) const;
    QString FormatPartOfSpeech(const QString& text) const;

    static QString GetPermissionName(TWdPermission permission);
    /// Any other name gives wdChangeConfig.
    static TWdPermission GetPermissionFromName(const QString& name);
    static QString GetPartOfSpeechCaseName(TWdCase value);
    /// Any other name gives lcKeepSame.
    static TWdCase GetPartOfSpeechCaseFromName(const QString& name);
    /// The name a display item has in configuration files and the registry; empty for the items that have
    /// none (custom fields, attached files, parts of speech).
    static QString GetDisplayItemRegName(TWdFieldType item);
    /// Any other name gives wdGloss.
    static TWdFieldType GetDisplayItemFromName(const QString& name);
    /// The caption of a display item in `interfaceLang`; empty for attached files and parts of speech.
    static QString GetDisplayItemText(TWdFieldType item, const QString& interfaceLang = QStringLiteral("en"));

    /// Samples of the bracket and quotation styles: -1 is not shown, 0 plain, then /../, / .. /, [..], [ .. ]
    /// and for example translations single, double, angle and guillemet quotes.
    static QString GetPhoneticSample(int style);
    static QString GetExampleRefSample(int style);
    static QString GetExampleGlossSample(const QString& text, int style);
    bool IsPhoneticFormDisplayed() const { return FPhoneticStyle != -1; }
    bool IsExampleRefDisplayed() const { return FExampleRefStyle != -1; }

    static QString GetDisplayTag(const QString& tag) { return ::GetDisplayTag(tag); }
    /// The tag without punctuation and spaces, fit for a style class name.
    static QString GetAlphaOnlyTag(const QString& tag);

    /// The lines a new record starts with: lexeme, part of speech, a gloss per gloss language, example,
    /// a translation per gloss language, date.
    void GetDefaultTemplate(QStringList& lines) const;
    /// Whether the template starts with the lexeme marker, so that a new record is a record.
    bool IsTemplateValid(const QStringList& lines) const;
    /// "tag:", or the label the Kova lexicon gives that abbreviation among its lexical relations.
    QString GetDefaultLexFnCaption(const QString& tag, const QString& interfaceLang) const;
    /// "tag:", or the label the Kova lexicon gives that abbreviation among its paradigms.
    QString GetDefaultParadigmCaption(const QString& tag, const QString& interfaceLang) const;

    TWdMarkers& FieldMarkers() { return *FFieldMarkers; }
    const TWdMarkers& FieldMarkers() const { return *FFieldMarkers; }
    TWdWritingSystems& WritingSystems() { return *FWritingSystems; }
    const TWdWritingSystems& WritingSystems() const { return *FWritingSystems; }
    TWdCategories& Categories() { return *FCategories; }
    const TWdCategories& Categories() const { return *FCategories; }
    TWdOmitRules& OmitRules() { return *FOmitRules; }
    const TWdOmitRules& OmitRules() const { return *FOmitRules; }
    QStringList& EditTemplate() { return FEditTemplate; }
    const QStringList& EditTemplate() const { return FEditTemplate; }
    TWdHomePageSettings& HomePageSettings() { return FHomePageSettings; }
    const TWdHomePageSettings& HomePageSettings() const { return FHomePageSettings; }
    TWdFormats& Formats() { return *FFormats; }
    const TWdFormats& Formats() const { return *FFormats; }
    TWdCustomFieldSettings& CustomFieldSettings() { return *FCustomFieldSettings; }
    const TWdCustomFieldSettings& CustomFieldSettings() const { return *FCustomFieldSettings; }
    TWdRanges& Ranges() { return *FRanges; }
    const TWdRanges& Ranges() const { return *FRanges; }

    /// Not stored in the configuration file: opening an installed lexicon creates these shortcuts.
    bool IsCreateShortcut() const { return FIsCreateShortcut; }
    void SetIsCreateShortcut(bool value) { FIsCreateShortcut = value; }
    bool IsCreateQuickLaunch() const { return FIsCreateQuickLaunch; }
    void SetIsCreateQuickLaunch(bool value) { FIsCreateQuickLaunch = value; }
    /// The database is UTF-8 rather than the system code page.
    bool IsUtf8() const { return FIsUtf8; }
    void SetIsUtf8(bool value) { FIsUtf8 = value; }
    /// The database is not kept in order, so the records are sorted on loading.
    bool IsSortNeeded() const { return FIsSortNeeded; }
    void SetIsSortNeeded(bool value) { FIsSortNeeded = value; }
    bool IsFromEndSort() const { return FIsFromEndSort; }
    void SetIsFromEndSort(bool value) { FIsFromEndSort = value; }
    TWdPermissions Permissions() const { return FPermissions; }
    void SetPermissions(TWdPermissions value) { FPermissions = value; }
    bool HasPermission(TWdPermission permission) const { return FPermissions.Contains(permission); }
    void SetPermission(TWdPermission permission, bool allowed);
    /// Relative to the database folder unless it names a folder of its own.
    QString AboutLangDir() const { return FAboutLangDir; }
    /// Also forgets the pages found in the former folder.
    void SetAboutLangDir(const QString& value);
    /// The pages found in the about folder, cached by the lexicon document.
    QStringList& AboutLangFiles() { return FAboutLangFiles; }
    const QStringList& AboutLangFiles() const { return FAboutLangFiles; }
    QString UserSettingsDir() const { return FUserSettingsDir; }
    void SetUserSettingsDir(const QString& value) { FUserSettingsDir = value; }
    QString DbTypeFilename() const { return FDbTypeFilename; }
    void SetDbTypeFilename(const QString& value) { FDbTypeFilename = value; }
    /// As entered; see `GetFullMttFilename`.
    QString MttFilename() const { return FMttFilename; }
    void SetMttFilename(const QString& value) { FMttFilename = value; }
    int PhoneticStyle() const { return FPhoneticStyle; }
    void SetPhoneticStyle(int value) { FPhoneticStyle = value; }
    Qt::LayoutDirection PhoneticBiDiMode() const { return FPhoneticBiDiMode; }
    void SetPhoneticBiDiMode(Qt::LayoutDirection value) { FPhoneticBiDiMode = value; }
    int ExampleRefStyle() const { return FExampleRefStyle; }
    void SetExampleRefStyle(int value) { FExampleRefStyle = value; }
    int ExampleGlossStyle() const { return FExampleGlossStyle; }
    void SetExampleGlossStyle(int value) { FExampleGlossStyle = value; }
    bool RefAfterExample() const { return FRefAfterExample; }
    void SetRefAfterExample(bool value) { FRefAfterExample = value; }
    bool UseLangNameAsTabTitle() const { return FUseLangNameAsTabTitle; }
    void SetUseLangNameAsTabTitle(bool value) { FUseLangNameAsTabTitle = value; }
    TWdCase PartOfSpeechCase() const { return FPartOfSpeechCase; }
    void SetPartOfSpeechCase(TWdCase value) { FPartOfSpeechCase = value; }
    /// The optional fields shown in views of several entries.
    TWdFieldTypes DisplayItems() const { return FDisplayItems; }
    void SetDisplayItems(TWdFieldTypes value) { FDisplayItems = value; }
    /// Not stored in the configuration file.
    TWdEditMarkersViewMode EditMarkersViewMode() const { return FEditMarkersViewMode; }
    void SetEditMarkersViewMode(TWdEditMarkersViewMode value) { FEditMarkersViewMode = value; }
    bool HasPartOfSpeechIndex() const { return FHasPartOfSpeechIndex; }
    void SetHasPartOfSpeechIndex(bool value) { FHasPartOfSpeechIndex = value; }

private:
    void AddMainLanguageAndFormats();
    QString DefaultCaptionFromRange(const QString& rangeId, const QString& caption,
                                    const QString& interfaceLang) const;

    std::unique_ptr<TWdMarkers> FFieldMarkers;
    std::unique_ptr<TWdWritingSystems> FWritingSystems;
    std::unique_ptr<TWdCategories> FCategories;
    std::unique_ptr<TWdOmitRules> FOmitRules;
    QStringList FEditTemplate;
    TWdHomePageSettings FHomePageSettings;
    bool FIsCreateShortcut = false;
    bool FIsCreateQuickLaunch = false;
    bool FIsUtf8 = false;
    bool FIsSortNeeded = false;
    bool FIsFromEndSort = false;
    TWdPermissions FPermissions;
    std::unique_ptr<TWdFormats> FFormats;
    std::unique_ptr<TWdCustomFieldSettings> FCustomFieldSettings;
    QString FAboutLangDir;
    QStringList FAboutLangFiles;
    QString FUserSettingsDir;
    QString FDbTypeFilename;
    QString FMttFilename;
    // As Clear leaves them: a new lexicon looks as an unconfigured one is shown.
    int FPhoneticStyle = 3;
    Qt::LayoutDirection FPhoneticBiDiMode = Qt::LeftToRight;
    int FExampleRefStyle = 3;
    int FExampleGlossStyle = 0;
    bool FRefAfterExample = false;
    bool FUseLangNameAsTabTitle = true;
    TWdCase FPartOfSpeechCase = TWdCase::lcKeepSame;
    TWdFieldTypes FDisplayItems;
    TWdEditMarkersViewMode FEditMarkersViewMode = TWdEditMarkersViewMode::emvMarkers;
    std::unique_ptr<TWdRanges> FRanges;
    bool FHasPartOfSpeechIndex = false;
};
