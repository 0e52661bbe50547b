/*
 * Turns the elements of a configuration file into changes to a lexicon's settings. Execute resets
 * the parsing state, reads the file if there is one and then fills in defaults, whether or not
 * reading worked. During reading, StartElement opens things and records them in the shared
 * FParsingInfo, and EndElement uses the finished text together with that record. CloseElement
 * comes last at each end, because the handlers before it still need the open category, language or
 * format. The settings must be set before Execute, which otherwise returns false at once.
 */
#include "files/dictConfigFileParserU.h"

#include "base/dictConfigValuesU.h"
#include "core/dictCategoryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "files/dictConfigNamesU.h"
#include "files/dictEncrypterU.h"
#include "style/dictFormatsU.h"
#include "style/dictOmitRulesU.h"
#include "text/dictWritingSystemsU.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

using St = TXmlParsingState;

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdConfigFileParser", text);
}

// A folder that is empty or already ends in a separator is joined as it stands. Otherwise the
// separator follows the folder's own style: "D:\lex" gets a backslash, while "/lex", "lex" and a
// folder holding both kinds get a slash.
QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    const QChar separator = folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/';
    return folder + separator + name;
}

} // namespace

TWdConfigFileParser::TWdConfigFileParser(const QString& filename)
    : FParsingInfo(std::make_unique<TWdConfigParsingInfo>()) {
    SetFilename(filename);
}

TWdConfigFileParser::~TWdConfigFileParser() = default;

// ReadFile and CompleteSettings both ask here, which keeps the deciphering and the withheld
// permissions in step when an ending is added.
bool TWdConfigFileParser::IsEncipheredName(const QString& filename) {
    return filename.endsWith(QStringLiteral(".wdConfigEnc")) || filename.endsWith(QStringLiteral(".enc"));
}

bool TWdConfigFileParser::Execute(TWdProgress* progress) {
    (void)progress;
    if (!FSettings)
        return false;
    FSettings->InitialiseFonts();
    *FParsingInfo = TWdConfigParsingInfo();
    // The title and the parsing state of an earlier run are dropped, so nothing from it shows when
    // the new file names no main writing system.
    FApplicationTitle.clear();
    const bool fileExists = QFileInfo(Filename()).isFile();
    // A missing file is no error: ReadFile is skipped, the result is true and the defaults alone
    // complete the settings. A folder of that name counts as missing too.
    const bool result = !fileExists || ReadFile();
    CompleteSettings(fileExists);
    return result;
}

// Both branches leave the whole content in `data`, so the XML step need not know whether it was
// enciphered. Each way of failing adds its cause to Errors before returning false.
bool TWdConfigFileParser::ReadFile() {
    QByteArray data;
    if (IsEncipheredName(Filename())) {
        QString error;
        if (!TWdEncrypter::Decrypt(Filename(), &data, &error)) {
            AddReadError(error);
            return false;
        }
    } else {
        QFile file(Filename());
        if (!file.open(QIODevice::ReadOnly)) {
            AddReadError(file.errorString());
            return false;
        }
        data = file.readAll();
    }
    QString error;
    if (ReadConfigXml(data, *this, &error))
        return true;
    AddReadError(error);
    return false;
}

// Adds two lines for each failure: the file name without its folder, then the cause after a dash.
void TWdConfigFileParser::AddReadError(const QString& message) {
    Errors().append(Tr("Error reading configuration file \"%1\":").arg(QFileInfo(Filename()).fileName()));
    Errors().append(QStringLiteral("- ") + message);
}

void TWdConfigFileParser::CompleteSettings(bool fileExisted) {
    // This comes after reading, so permission elements in an enciphered file cannot grant these
    // three back. When the file was missing nothing is withheld, whatever its name.
    if (fileExisted && IsEncipheredName(Filename())) {
        // A distributed copy never lets its user change, redistribute or edit the lexicon.
        FSettings->SetPermission(TWdPermission::wdChangeConfig, false);
        FSettings->SetPermission(TWdPermission::wdDistribute, false);
        FSettings->SetPermission(TWdPermission::wdEdit, false);
    }
    TWdWritingSystems& languages = FSettings->WritingSystems();
    // Stands before the loop over the writing systems, so that a gloss language added here gets
    // its case and sort order as well.
    if (languages.GetGlossLanguageCount() == 0)
        FSettings->AddGlossLanguage(QStringLiteral("English"));
    for (int i = 0; i < languages.Count(); ++i)
        languages[i]->LoadDefaultCaseAndSortOrderIfBlank();
    TWdWritingSystem* main = FSettings->GetLanguage();
    FSettings->FieldMarkers().AddDefaultMarkers(main, languages);
    // Without a main writing system the user styles are set up with an empty font name.
    FSettings->Formats().InitialiseWithDefaultUserStyles(main ? main->GetDefaultFontName() : QString());
}

// ---------------------------------------------------------------------------------------------------------
// Dispatch: the first rule that matches an element wins.

void TWdConfigFileParser::StartElement(const TWdConfigElement& element) {
    if (StartGeneralElement(element))
        return;
    if (StartLanguageElement(element))
        return;
    if (StartFormatElement(element))
        return;
    // The answer is not used: an element that no group knows is passed over without an error.
    StartLexiconElement(element);
}

void TWdConfigFileParser::EndElement(const TWdConfigElement& element) {
    // A language or font handler that claims the element keeps it from the general one.
    // CloseElement follows in either case, so the state is put back whoever took the text.
    if (!EndLanguageElement(element) && !EndFontElement(element))
        EndGeneralElement(element);
    CloseElement(element);
}

// The encoding type is compared trimmed and in lower case, so "UTF-8" as the writer spells it
// matches; any other type switches UTF-8 off.
bool TWdConfigFileParser::StartGeneralElement(const TWdConfigElement& element) {
    if (element.Is(u"categories"))
        StartCategories(element);
    else if (element.Is(u"category"))
        StartCategory(element);
    else if (element.Is(u"encoding"))
        FSettings->SetIsUtf8(element.TrimmedAttribute(u"type").toLower() == u"utf-8");
    else
        return false;
    return true;
}

bool TWdConfigFileParser::StartLexiconElement(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    if (element.Is(u"tabtitle")) {
        if (element.HasAttribute(u"langname"))
            FSettings->SetUseLangNameAsTabTitle(ConfigBoolFromString(element.Attribute(u"langname")));
    } else if (element.Is(u"omitrule")) {
        // The rule is added empty, since its marker and text come later as child elements.
        // EndGeneralElement accepts those two only while this state holds, and puts them into the
        // last rule.
        info.State = St::xmlOmitRule;
        FSettings->OmitRules().Add(OmitRuleTestFromName(element.Attribute(u"test")), QString(), QString());
    } else if (element.Is(u"displayitem")) {
        if (element.HasAttribute(u"name")) {
            // The set is fetched, changed by one item and stored back, so items the file does not
            // mention keep their setting.
            TWdFieldTypes items = FSettings->DisplayItems();
            const TWdFieldType item = TWdLexiconConfig::GetDisplayItemFromName(element.Attribute(u"name"));
            if (ConfigBoolFromString(element.Attribute(u"display")))
                items.Include(item);
            else
                items.Exclude(item);
            FSettings->SetDisplayItems(items);
        }
    } else if (element.Is(u"sortfromend")) {
        FSettings->SetIsFromEndSort(ConfigBoolFromString(element.TrimmedAttribute(u"display")));
    } else if (element.Is(u"permission")) {
        // A permission lacking either attribute is ignored rather than taken as refused.
        if (element.HasAttribute(u"area") && element.HasAttribute(u"allow"))
            FSettings->SetPermission(
                TWdLexiconConfig::GetPermissionFromName(element.TrimmedAttribute(u"area")),
                ConfigBoolFromString(element.TrimmedAttribute(u"allow")));
    } else if (element.Is(u"field")) {
        TWdCustomFieldSetting* field =
            FSettings->CustomFieldSettings().FindOrAdd(element.TrimmedAttribute(u"tag"));
        field->SetEnabled(ConfigBoolFromString(element.TrimmedAttribute(u"enabled")));
    } else {
        return false;
    }
    return true;
}

void TWdConfigFileParser::StartCategories(const TWdConfigElement& element) {
    TWdCategories& categories = FSettings->Categories();
    if (element.HasAttribute(u"visible"))
        categories.SetVisible(ConfigBoolFromString(element.Attribute(u"visible")));
    // Without a `style` attribute the present style stays. One that is given but not known counts
    // as user-defined, and the comparison is exact: "tsq" matches, "TSQ" does not.
    if (!element.HasAttribute(u"style"))
        return;
    const QString style = element.Attribute(u"style");
    if (style == u"tsq") {
        categories.SetCategoryStyle(TWdCategoryStyle::csTSQVennic);
        categories.SetVersion(element.TrimmedAttribute(u"version"));
    } else if (style == u"kova-range") {
        categories.SetCategoryStyle(TWdCategoryStyle::csKovaRange);
    } else {
        categories.SetCategoryStyle(TWdCategoryStyle::csUserDefined);
    }
}

// A category opened inside another becomes its child, because info.Category still points to the
// outer one. With category 1.1 inside category 1 the pointer goes from null to 1, to 1.1, back to
// 1 and to null again, the steps back being made by CloseElement.
void TWdConfigFileParser::StartCategory(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    info.State = St::xmlCategory;
    TWdCategory* category = info.Category ? info.Category->Add() : FSettings->Categories().Add();
    category->SetDomainName(element.Attribute(u"code"));
    info.Category = category;
}

// ---------------------------------------------------------------------------------------------------------

bool TWdConfigFileParser::EndGeneralElement(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    const QString& text = element.Text;
    if (element.Is(u"fieldmarker")) {
        EndFieldMarker(element);
    } else if (element.Is(u"displayname") || (element.Is(u"form") && element.ParentName == u"displaynames")) {
        // A `form` is taken as a name only directly under `displaynames`; elsewhere it falls
        // through to the later tests.
        EndDisplayName(element);
    } else if (element.Is(u"description")) {
        EndDescription(element);
    } else if (element.Is(u"templateline")) {
        FSettings->EditTemplate().append(text);
    } else if (element.Is(u"aboutdir")) {
        FSettings->SetAboutLangDir(text);
    } else if (element.Is(u"settingsdir")) {
        FSettings->SetUserSettingsDir(text);
    } else if (element.Is(u"databasetypefilename")) {
        EndDatabaseTypeFilename(text);
    } else if (element.Is(u"mttfilename")) {
        FSettings->SetMttFilename(text);
    } else if (info.State == St::xmlOmitRule && (element.Is(u"marker") || element.Is(u"text"))) {
        TWdOmitRules& rules = FSettings->OmitRules();
        // With no rules, Count() - 1 would be -1. Otherwise the last rule is the one that the
        // opening `omitrule` has just added.
        if (rules.IsEmpty())
            return true;
        TWdOmitRule* rule = rules.Item(rules.Count() - 1);
        element.Is(u"marker") ? rule->SetMarker(text) : rule->SetText(text);
    } else if (element.Is(u"topimage") || element.Is(u"bottomimage")) {
        // One branch serves both pictures, with `top` choosing the pair of fields. Without a
        // `display` attribute only the file name changes.
        TWdHomePageSettings& home = FSettings->HomePageSettings();
        const bool top = element.Is(u"topimage");
        if (element.HasAttribute(u"display"))
            (top ? home.IsTopImageDisplayed : home.IsBottomImageDisplayed) =
                ConfigBoolFromString(element.Attribute(u"display"));
        (top ? home.ImageTopFilename : home.ImageBottomFilename) = text;
    } else {
        return false;
    }
    return true;
}

// The state tells whose name this is, since the element looks the same under a language, a
// category or a label. In the states not listed the name is passed over.
void TWdConfigFileParser::EndDisplayName(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    const QString lang = element.Attribute(u"lang");
    switch (info.State) {
    case St::xmlLexiconLanguage:
    case St::xmlGlossLanguage:
        if (!info.Language)
            return;
        info.Language->DisplayNames().Add(lang, element.Text);
        // The title is built anew after each name of the main writing system, so the last one
        // leaves a title chosen from all names read. It depends on the interface language, which
        // must be set before Execute.
        if (info.State == St::xmlLexiconLanguage && info.Language == FSettings->GetLanguage())
            FApplicationTitle = info.Language->DisplayNames().GetDisplayName(InterfaceLanguage()) +
                                QStringLiteral(" - Glossmere");
        break;
    case St::xmlCategory:
        if (info.Category)
            info.Category->DisplayNames().Add(lang, ConfigDecodeEntities(element.Content));
        break;
    case St::xmlLabel:
        // The cast gives null for a null Format as well as for a format of another kind, so a
        // label lands only on a field format that has a single-entry view.
        if (auto* field = dynamic_cast<TWdFieldFormat*>(info.Format); field && field->GetSingleEntryView())
            field->GetSingleEntryView()->Labels().Add(lang, ConfigDecodeEntities(element.Text));
        break;
    default:
        break;
    }
}

// The same element describes a category or a user style, so the state decides, and the pointer is
// tested because it may be null.
void TWdConfigFileParser::EndDescription(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    if (info.State == St::xmlCategory && info.Category)
        info.Category->Descriptions().Add(element.Attribute(u"lang"), ConfigDecodeEntities(element.Content));
    else if (info.State == St::xmlUserStyle && info.Format)
        info.Format->SetDescription(ConfigDecodeEntities(element.Text));
}

// The writing system is sought in steps: by the `lang` name, or for a part of speech without
// `lang` as the first gloss language. If that finds none, the main one is used when `lang` is its
// output name or the type must have a language. Otherwise `ws` stays null and the marker is stored
// without one.
void TWdConfigFileParser::EndFieldMarker(const TWdConfigElement& element) {
    const TWdMarkerType type = TWdMarkers::GetMarkerTypeFromDescription(element.Attribute(u"type"));
    if (type == TWdMarkerType::sfmNone)
        return;
    const TWdWritingSystems& languages = FSettings->WritingSystems();
    TWdWritingSystem* main = FSettings->GetLanguage();
    const bool hasLang = element.HasAttribute(u"lang");
    const QString lang = element.Attribute(u"lang");
    TWdWritingSystem* ws = nullptr;
    if (hasLang)
        ws = languages.GetLanguageFromName(lang);
    else if (type == TWdMarkerType::sfmPartOfSpeech)
        ws = languages.GetFirstGlossLanguage();
    if (!ws && main && (lang == main->GetOutputName() || TWdMarkers::MustHaveLanguage(type)))
        ws = main;
    TWdMarkers& markers = FSettings->FieldMarkers();
    TWdMarker* marker = nullptr;
    // A user-defined paradigm marker is added each time, so several can share a writing system;
    // the other types go through the check for one that exists.
    if (type == TWdMarkerType::sfmParadigmUserDefined)
        marker = markers.Add(type, element.Text, ws);
    else
        marker = markers.AddMarkerIfDoesNotExist(type, ws, element.Text);
    if (!marker)
        return;
    // The name stays as written, so that the file reads back the same even when it names the language
    // by its code.
    if (hasLang)
        marker->SetLanguageName(lang);
    marker->SetLanguage(ws);
    if (element.HasAttribute(u"enabled"))
        marker->SetEnabled(ConfigBoolFromString(element.Attribute(u"enabled")));
    if (element.HasAttribute(u"label"))
        marker->SetFieldLabel(element.Attribute(u"label"));
}

void TWdConfigFileParser::EndDatabaseTypeFilename(const QString& text) {
    if (text.isEmpty())
        return;
    // The file holds a name without its folder, so the folder is put back here. This needs
    // `settingsdir` to come before this element, the order in which the writer puts them; until
    // then the folder already in the settings counts, or the database folder if that is empty.
    const QString folder =
        FSettings->UserSettingsDir().isEmpty() ? DatabasePath() : FSettings->UserSettingsDir();
    FSettings->SetDbTypeFilename(JoinPath(folder, text));
}

void TWdConfigFileParser::CloseElement(const TWdConfigElement& element) {
    TWdConfigParsingInfo& info = *FParsingInfo;
    if (element.Is(u"category")) {
        // The state is left only when the outermost category closes, so a name or description that
        // follows a nested category still reaches the outer one.
        info.Category = info.Category ? info.Category->Parent() : nullptr;
        if (!info.Category)
            info.State = St::xmlNone;
    } else if (element.Is(u"glosslanguage") || element.Is(u"lexiconlanguage") ||
               element.Is(u"writingsystem") || element.Is(u"omitrule")) {
        info.State = St::xmlNone;
        info.Language = nullptr;
    } else if (element.Is(u"format")) {
        info.Format = nullptr;
    } else if (element.Is(u"view")) {
        info.FormatViews.clear();
    } else if (element.Is(u"label") && info.State == St::xmlLabel) {
        // The test on the state matters: a `label` that did not set xmlLabel must not clear the
        // format still open around it.
        info.State = St::xmlNone;
        info.Format = nullptr;
    } else if (element.Is(u"userstyle")) {
        info.State = St::xmlNone;
        info.Format = nullptr;
        // The views are dropped with the style, or later font settings would go on applying to
        // them.
        info.FormatViews.clear();
    }
}
