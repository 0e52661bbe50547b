/*
 * Writes a lexicon's settings as the lines of an XML configuration file. BuildLines creates a
 * builder for one call, and its Build runs one append step per section; the steps share FLines, so
 * their order is the order of the file. The reader depends on parts of that order and on some
 * attributes being present. The write mode matters most for file names, which lose their folders
 * when distributing. WriteFile builds all lines first and then hands them over to be saved.
 */
#include "files/dictConfigFileWriterU.h"

#include "base/dictConfigValuesU.h"
#include "core/dictCategoryU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictLexiconU.h"
#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "files/dictConfigLinesU.h"
#include "files/dictConfigNamesU.h"
#include "files/dictConfigWriterBlocksU.h"
#include "style/dictFormatsU.h"
#include "style/dictOmitRulesU.h"
#include "text/classAtomicFileU.h"
#include "text/classTextEncodingU.h"
#include "text/dictWritingSystemsU.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

using L = TWdConfigLines;
using W = TWdWritingSystemType;

QString S(const char16_t* text) {
    return QString::fromUtf16(text);
}

/// A comment may not contain "--"; names that do are written with the dashes spaced out.
QString Comment(const QString& text) {
    QString safe = text;
    // One pass may not be enough, because a replacement can leave a new pair: "---" becomes "- --"
    // and only then "- - -".
    while (safe.contains(QStringLiteral("--")))
        safe.replace(QStringLiteral("--"), QStringLiteral("- -"));
    if (safe.endsWith(u'-'))
        safe += u' ';
    return S(u"<!-- ") + safe + S(u" -->");
}

// Keeps references to the lexicon and its settings, so it must not outlive them. Build adds to
// FLines without clearing it, so a builder serves for one call; a second would repeat the whole
// file after the first.
class TConfigBuilder {
public:
    TConfigBuilder(const TWdLexicon& dictionary, TWdConfigFileWriteMode mode)
        : FDictionary(dictionary), FSettings(dictionary.Settings()), FMode(mode) {}

    QStringList Build() {
        AppendHeader();
        AppendWritingSystems();
        FLines.Blank();
        FLines.Add(1, S(u"<!-- Formatting styles, fonts and labels -->"));
        AppendFormattingBlock(FLines, FSettings.Formats());
        AppendFieldFormatting();
        AppendDisplayItems();
        AppendPermissions();
        // Field markers, and the omit rules further down, are written only for an SFM lexicon,
        // custom fields only for a Kova one. Such settings in a lexicon of another kind do not
        // reach the file.
        if (FDictionary.IsSfm())
            AppendMarkers();
        AppendTemplate();
        FLines.Blank();
        if (FDictionary.IsKova())
            AppendCustomFields();
        FLines.Blank();
        AppendCategoriesBlock(FLines, FSettings.Categories());
        if (!FSettings.OmitRules().IsEmpty() && FDictionary.IsSfm())
            AppendOmitRules();
        FLines.Blank();
        AppendFileNames();
        FLines.Blank();
        AppendHomePage();
        FLines.Blank();
        FLines.Add(0, S(u"</glossmereConfig>"));
        return FLines.Lines();
    }

private:
    bool Distributing() const { return FMode == TWdConfigFileWriteMode::cfDistribute; }

    void AppendHeader() {
        const TWdWritingSystem* main = FSettings.GetLanguage();
        FLines.Add(0, S(u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
        FLines.Blank();
        FLines.Add(0, S(u"<!-- Glossmere Configuration File -->"));
        // These two comments hold names from the lexicon, which may contain "--", so they go
        // through Comment; the fixed ones need no such care. Without a main writing system the
        // name is left empty.
        FLines.Add(0, Comment(S(u"Language: ") + (main ? main->GetOutputName() : QString())));
        FLines.Add(0, Comment(S(u"Database: ") + BareFileName(FDictionary.DatabaseFileName())));
        FLines.Add(0, S(u"<!-- Last Changed:  -->"));
        FLines.Blank();
        // The root element opened here is closed by the last line Build adds, so each section has
        // to be appended in between. The time makes two saves of unchanged settings differ.
        FLines.Add(0, S(u"<glossmereConfig") + L::Attr(S(u"version"), TWdConfigFileWriter::ProgramVersion()) +
                          L::Attr(S(u"dateModified"), ConfigTimestamp(QDateTime::currentDateTime())) + u'>');
        FLines.Blank();
        FLines.Add(1,
                   FSettings.IsUtf8() ? S(u"<encoding type=\"UTF-8\"/>") : S(u"<encoding type=\"Text\"/>"));
        FLines.Blank();
    }

    void AppendWritingSystems() {
        const TWdWritingSystems& all = FSettings.WritingSystems();
        // Gathers once the facts about the lexicon that the blocks need besides the writing system
        // itself, so that main, alternative and gloss languages are written under the same
        // conditions.
        TWdConfigWriteContext context;
        context.Mode = FMode;
        context.IsSfm = FDictionary.IsSfm();
        context.IsSortNeeded = FSettings.IsSortNeeded();
        context.IsFromEndSort = FSettings.IsFromEndSort();
        context.HasPartOfSpeechIndex = FSettings.HasPartOfSpeechIndex();
        FLines.Add(1, S(u"<writingSystems>"));
        FLines.Blank();
        FLines.Add(1, S(u"<!-- Main lexicon language -->"));
        if (const TWdWritingSystem* main = all.Main())
            AppendWritingSystemBlock(FLines, *main, true, context);
        // The heading for alternatives appears only when there are some, while the one for gloss
        // languages is always written.
        if (all.CountByType({W::ltLexiconAlternative}) > 0) {
            FLines.Blank();
            FLines.Add(1, S(u"<!-- Alternative forms for lexical items, e.g. different writing systems -->"));
            AppendOfType(W::ltLexiconAlternative, context);
        }
        FLines.Blank();
        FLines.Add(1, S(u"<!-- Languages used for glosses, definitions, translations -->"));
        AppendOfType(W::ltGloss, context);
        FLines.Add(1, S(u"</writingSystems>"));
    }

    void AppendOfType(W type, const TWdConfigWriteContext& context) {
        const TWdWritingSystems& all = FSettings.WritingSystems();
        // Index 0 is passed over as the place of the main writing system, which has already been
        // written with its own flag.
        for (int i = 1; i < all.Count(); ++i) {
            if (all[i]->LanguageType() == type)
                AppendWritingSystemBlock(FLines, *all[i], false, context);
        }
    }

    void AppendFieldFormatting() {
        // The direction is reduced to a yes or no: only Qt::RightToLeft gives true, and any other
        // value counts as not right to left.
        const bool rtl = FSettings.PhoneticBiDiMode() == Qt::RightToLeft;
        FLines.Blank();
        FLines.Add(1, S(u"<fieldFormatting>"));
        FLines.Add(2, S(u"<fieldFormat area=\"part-of-speech\"") +
                          L::Attr(S(u"case"),
                                  TWdLexiconConfig::GetPartOfSpeechCaseName(FSettings.PartOfSpeechCase())) +
                          S(u"/>"));
        FLines.Add(2, S(u"<fieldFormat area=\"phonetic\"") + L::Attr(S(u"style"), FSettings.PhoneticStyle()) +
                          L::Attr(S(u"dir"), ConfigDirectionToString(rtl)) + S(u"/>"));
        FLines.Add(2, S(u"<fieldFormat area=\"example-gloss\"") +
                          L::Attr(S(u"style"), FSettings.ExampleGlossStyle()) + S(u"/>"));
        FLines.Add(2, S(u"<fieldFormat area=\"reference\"") +
                          L::Attr(S(u"style"), FSettings.ExampleRefStyle()) +
                          L::Attr(S(u"position"), FSettings.RefAfterExample() ? S(u"after") : S(u"before")) +
                          S(u"/>"));
        FLines.Add(1, S(u"</fieldFormatting>"));
    }

    void AppendDisplayItems() {
        using T = TWdFieldType;
        // This list fixes both the order and the choice of what is saved: a new field type that
        // can be shown or hidden must be added here, or its setting is not written.
        static constexpr T kItems[] = {T::wdExample,   T::wdScientificName, T::wdLexFunction,  T::wdParadigm,
                                       T::wdEncycInfo, T::wdCrossRef,       T::wdPhoneticForm, T::wdCategory};
        FLines.Blank();
        FLines.Add(1, S(u"<multiEntryView>"));
        // Hidden items are written too, with `display` false, because the reader leaves an item it
        // does not meet as it was.
        for (T item : kItems)
            FLines.Add(2, S(u"<displayItem") +
                              L::Attr(S(u"name"), TWdLexiconConfig::GetDisplayItemRegName(item)) +
                              L::BoolAttr(S(u"display"), FSettings.DisplayItems().Contains(item)) + S(u"/>"));
        FLines.Add(1, S(u"</multiEntryView>"));
    }

    void AppendPermissions() {
        FLines.Blank();
        FLines.Add(1, S(u"<permissions>"));
        // Relies on the permissions being numbered from 0 without gaps and on wdExportToWeb being
        // the last; one declared after it would not be written.
        for (int i = 0; i <= static_cast<int>(TWdPermission::wdExportToWeb); ++i) {
            const auto permission = static_cast<TWdPermission>(i);
            FLines.Add(2, S(u"<permission") +
                              L::Attr(S(u"area"), TWdLexiconConfig::GetPermissionName(permission)) +
                              L::BoolAttr(S(u"allow"), FSettings.HasPermission(permission)) + S(u"/>"));
        }
        FLines.Add(1, S(u"</permissions>"));
    }

    void AppendMarkers() {
        const TWdMarkers& markers = FSettings.FieldMarkers();
        FLines.Blank();
        FLines.Add(1, S(u"<!-- Field marker definitions -->"));
        FLines.Add(1, S(u"<fieldMarkers>"));
        for (int i = 0; i < markers.Count(); ++i) {
            const TWdMarker& marker = *markers[i];
            QString attributes = L::Attr(S(u"type"), marker.Description());
            // The name kept in the marker is written, not that of its writing system, so the
            // reader's spelling survives a round trip. Without the attribute the reader chooses
            // the writing system from the marker type.
            if (!marker.LanguageName().isEmpty())
                attributes += L::Attr(S(u"lang"), marker.LanguageName());
            // Written for enabled markers as well, since the reader touches this setting only when
            // the attribute is there.
            attributes += L::BoolAttr(S(u"enabled"), marker.Enabled());
            if (!marker.FieldLabel().isEmpty())
                attributes += L::Attr(S(u"label"), marker.FieldLabel());
            FLines.AddElement(2, S(u"fieldMarker"), marker.SfmCodesCommaSeparated(), attributes);
        }
        FLines.Add(1, S(u"</fieldMarkers>"));
    }

    void AppendTemplate() {
        // Without template lines the whole section is left out, so no empty `template` element
        // appears.
        if (FSettings.EditTemplate().isEmpty())
            return;
        FLines.Blank();
        FLines.Add(1, S(u"<!-- Template to use when adding a new record -->"));
        FLines.Add(1, S(u"<template>"));
        // The order counts: the reader appends each line to the end of the template as it meets
        // it.
        for (const QString& line : FSettings.EditTemplate())
            FLines.AddElement(2, S(u"templateLine"), line);
        FLines.Add(1, S(u"</template>"));
    }

    // Unlike the template, an empty list still gives the heading and an empty `fields` element.
    void AppendCustomFields() {
        const TWdCustomFieldSettings& fields = FSettings.CustomFieldSettings();
        FLines.Add(1, S(u"<!-- Custom Fields -->"));
        FLines.Add(1, S(u"<fields>"));
        for (int i = 0; i < fields.Count(); ++i) {
            const TWdCustomFieldSetting& field = *fields.Items(i);
            FLines.Add(2, S(u"<field") + L::Attr(S(u"tag"), field.FieldTag()) +
                              L::BoolAttr(S(u"enabled"), field.Enabled()) + u'>');
            if (field.DisplayNames().Count() > 0) {
                FLines.Add(3, S(u"<displayNames>"));
                FLines.AddForms(4, S(u"form"), field.DisplayNames());
                FLines.Add(3, S(u"</displayNames>"));
            }
            FLines.Add(2, S(u"</field>"));
            FLines.Blank();
        }
        FLines.Add(1, S(u"</fields>"));
    }

    void AppendOmitRules() {
        const TWdOmitRules& rules = FSettings.OmitRules();
        FLines.Blank();
        FLines.Add(1, S(u"<omitRules>"));
        for (int i = 0; i < rules.Count(); ++i) {
            const TWdOmitRule& rule = *rules.Item(i);
            FLines.Add(2, S(u"<omitRule") + L::Attr(S(u"test"), OmitRuleTestName(rule.TestType())) + u'>');
            // The marker is written even when empty, the text only when there is some. Nothing is
            // lost by that, because the reader starts each rule with both empty. Both must stay
            // inside their `omitRule`, since the reader fills the rule opened last.
            FLines.AddElement(3, S(u"marker"), rule.Marker());
            if (!rule.Text().isEmpty())
                FLines.AddElement(3, S(u"text"), rule.Text());
            FLines.Add(2, S(u"</omitRule>"));
        }
        FLines.Add(1, S(u"</omitRules>"));
    }

    void AppendFileNames() {
        // Folders of this computer would mean nothing on another, so a distributed copy gets bare
        // names. The empty `settingsDir` makes the reader look for the database type file in the
        // database folder, and "About" is named only when that folder is found here.
        if (Distributing()) {
            FLines.AddElement(1, S(u"aboutDir"), AboutDirExists() ? S(u"About") : QString());
            FLines.AddElement(1, S(u"settingsDir"), QString());
            FLines.AddElement(1, S(u"mttFilename"), BareFileName(FSettings.MttFilename()));
            FLines.AddElement(1, S(u"databaseTypeFilename"), BareFileName(FSettings.DbTypeFilename()));
            return;
        }
        FLines.AddElement(1, S(u"aboutDir"), WithoutTrailingSeparator(FSettings.AboutLangDir()));
        // Must stay before `databaseTypeFilename`, which the reader joins to this folder. A folder
        // "/lex/" and a type file "/lex/main.typ" are written as "/lex" and "main.typ", and come
        // back as "/lex/main.typ". The MTT file name keeps its path, because the reader stores it
        // unchanged.
        AddIfNotEmpty(S(u"settingsDir"), WithoutTrailingSeparator(FSettings.UserSettingsDir()));
        AddIfNotEmpty(S(u"databaseTypeFilename"), BareFileName(FSettings.DbTypeFilename()));
        AddIfNotEmpty(S(u"mttFilename"), FSettings.MttFilename());
    }

    void AddIfNotEmpty(const QString& element, const QString& text) {
        if (!text.isEmpty())
            FLines.AddElement(1, element, text);
    }

    // Works on its own copy of the path and strips any run of separators of either kind, so
    // "data\/" becomes "data".
    static QString WithoutTrailingSeparator(QString path) {
        while (path.endsWith(u'\\') || path.endsWith(u'/'))
            path.chop(1);
        return path;
    }

    bool AboutDirExists() const {
        const QString dir = FSettings.AboutLangDir();
        // An empty name has to stop here: joined to the database path it would give the database
        // folder itself, and that would pass for an About folder.
        if (dir.isEmpty())
            return false;
        // A name without a separator is taken from the database folder: "About" with the database
        // in "/lex" is looked for as "/lex/About". A name with one is not joined to that folder.
        const bool hasFolder = dir.contains(u'\\') || dir.contains(u'/');
        const QString full =
            hasFolder ? QDir::fromNativeSeparators(dir) : QDir(FDictionary.DatabasePath()).filePath(dir);
        return QFileInfo(full).isDir();
    }

    // The stored names are written: resolving them against the program's default banners would tie the
    // file to one installation and lose the user's choice when a picture is missing for a while.
    void AppendHomePage() {
        const TWdHomePageSettings& home = FSettings.HomePageSettings();
        FLines.Add(1, S(u"<homePage>"));
        AppendImage(S(u"topImage"), home.IsTopImageDisplayed, home.ImageTopFilename);
        AppendImage(S(u"bottomImage"), home.IsBottomImageDisplayed, home.ImageBottomFilename);
        FLines.Add(1, S(u"</homePage>"));
    }

    void AppendImage(const QString& element, bool displayed, const QString& file) {
        // The name stays empty for a picture that is not displayed; the element is still written,
        // so that its `display` attribute can say false.
        QString name;
        if (displayed)
            name = Distributing() ? BareFileName(file) : file;
        FLines.AddElement(2, element, name, L::BoolAttr(S(u"display"), displayed));
    }

    const TWdLexicon& FDictionary;
    const TWdLexiconConfig& FSettings;
    TWdConfigFileWriteMode FMode;
    TWdConfigLines FLines;
};

} // namespace

QStringList TWdConfigFileWriter::BuildLines(TWdConfigFileWriteMode mode) const {
    return TConfigBuilder(*FDictionary, mode).Build();
}

bool TWdConfigFileWriter::WriteFile(const QString& filename, TWdConfigFileWriteMode mode,
                                    QString* error) const {
    // The encoding has to agree with the XML declaration that AppendHeader writes. The lexicon's
    // own IsUtf8 does not change it and is only recorded in the `encoding` element.
    return SaveLinesAtomically(filename, BuildLines(mode), TMzTextEncoding::Utf8(), error);
}

QString TWdConfigFileWriter::ProgramVersion() {
    return ProgramVersionString();
}
