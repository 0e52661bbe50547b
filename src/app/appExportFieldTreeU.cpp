/*
 * Turns a lexicon and the export settings into the check marks an export page shows, and turns the
 * edited marks back into settings. Building walks the field types in enum order, keeps those the
 * lexicon can offer and hangs the used labels below the four grouped types. Applying goes the
 * other way: it first updates the set of chosen types, then rebuilds each group's label list and
 * "all" flag from that updated set.
 */
#include "appExportFieldTreeU.h"

#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterSettingsU.h"

namespace {
using FT = TWdFieldType;
using MT = TWdMarkerType;

const QStringList& UsedLabels(const TWdFieldUsageInfo& usage, FT type) {
    // The result is a reference, so types without labels need an empty list that outlives the
    // call.
    static const QStringList none;
    switch (type) {
    case FT::wdCustomField:
        return usage.UsedCustomFields();
    case FT::wdLexFunction:
        return usage.UsedLexFns();
    case FT::wdNotes:
        return usage.UsedNotes();
    case FT::wdParadigm:
        return usage.UsedParadigms();
    default:
        return none;
    }
}

bool IsGrouped(FT type) {
    return type == FT::wdCustomField || type == FT::wdLexFunction || type == FT::wdNotes ||
           type == FT::wdParadigm;
}

// The default branch means paradigms, so a type outside the four groups would be answered as one;
// the caller checks IsGrouped first.
bool IsLabelExported(const TWdDocumentWriterSettings& settings, FT type, const QString& label) {
    switch (type) {
    case FT::wdCustomField:
        return settings.IsCustomFieldExported(label);
    case FT::wdLexFunction:
        return settings.IsLexFnExported(label);
    case FT::wdNotes:
        return settings.IsNoteExported(label);
    default:
        return settings.IsParadigmExported(label);
    }
}

// Hands out the settings' own list, so clearing or appending to the result changes the settings
// directly. Only the four grouped types may be passed.
QStringList& ExportedLabels(TWdDocumentWriterSettings& settings, FT type) {
    switch (type) {
    case FT::wdCustomField:
        return settings.ExportCustomFields();
    case FT::wdLexFunction:
        return settings.ExportLexFns();
    case FT::wdNotes:
        return settings.ExportNotes();
    default:
        return settings.ExportParadigms();
    }
}

void SetAllExported(TWdDocumentWriterSettings& settings, FT type, bool all) {
    switch (type) {
    case FT::wdCustomField:
        settings.SetExportCustomFieldsAll(all);
        break;
    case FT::wdLexFunction:
        settings.SetExportLexFnsAll(all);
        break;
    case FT::wdNotes:
        settings.SetExportNotesAll(all);
        break;
    default:
        settings.SetExportParadigmsAll(all);
        break;
    }
}

// The marker a backslash-marker lexicon must use for the field type to be offered; sfmNone when the
// type is not decided by a marker.
MT DecidingMarker(FT type) {
    switch (type) {
    case FT::wdEtymology:
        return MT::sfmEtymology;
    case FT::wdImage:
        return MT::sfmPicture;
    case FT::wdMorphology:
        return MT::sfmMorphology;
    case FT::wdScientificName:
        return MT::sfmScientificName;
    case FT::wdUsage:
        return MT::sfmUsage;
    case FT::wdVernacularGloss:
        return MT::sfmGloss;
    default:
        return MT::sfmNone;
    }
}
} // namespace

bool IsExportFieldAvailable(TWdDictionary& dictionary, TWdFieldType type) {
    const TWdFieldUsageInfo& usage = dictionary.FieldUsageInfo();
    switch (type) {
    case FT::wdFileField:
    case FT::wdPartOfSpeech:
        return false;
    case FT::wdCustomField:
    case FT::wdLexFunction:
    case FT::wdNotes:
    case FT::wdParadigm:
        return !UsedLabels(usage, type).isEmpty();
    case FT::wdLiteralMeaning:
    case FT::wdRestrictions:
        return usage.IsFieldUsed(type);
    default:
        break;
    }
    const MT marker = DecidingMarker(type);
    // A Kova lexicon, or a type without a deciding marker, offers the field once the cases above
    // have let it through.
    if (dictionary.IsKova() || marker == MT::sfmNone)
        return true;
    // How widely the marker is searched depends on the type: usage counts in any language, a
    // vernacular gloss only in the lexicon's own.
    if (type == FT::wdUsage)
        return dictionary.IsMarkerUsedInAnyLanguage(marker);
    if (type == FT::wdVernacularGloss)
        return dictionary.IsMarkerUsed(marker, dictionary.Language());
    return dictionary.IsMarkerUsed(marker);
}

TAppExportFieldTree BuildExportFieldTree(TWdDictionary& dictionary, const TWdDocumentWriterSettings& settings,
                                         const QString& interfaceLanguage) {
    TAppExportFieldTree tree;
    const TWdFieldTypes chosen = settings.ExportDisplayItems();
    for (int i = 0; i < kFieldTypeCount; ++i) {
        const auto type = static_cast<FT>(i);
        if (!IsExportFieldAvailable(dictionary, type))
            continue;
        TAppExportFieldItem item;
        item.Type = type;
        item.Caption = TWdLexiconConfig::GetDisplayItemText(type, interfaceLanguage);
        // An empty set of chosen types stands for no restriction, so every offered field starts
        // checked.
        item.Checked = chosen.IsEmpty() || chosen.Contains(type);
        if (IsGrouped(type)) {
            for (const QString& label : UsedLabels(dictionary.FieldUsageInfo(), type))
                item.Children.push_back(
                    {label, GetDisplayTag(label), IsLabelExported(settings, type, label)});
        }
        tree.push_back(std::move(item));
    }
    return tree;
}

void ApplyExportFieldTree(const TAppExportFieldTree& tree, TWdDocumentWriterSettings& settings) {
    // Starts from the stored set, not an empty one, so a type the tree doesn't offer keeps its
    // earlier state.
    TWdFieldTypes items = settings.ExportDisplayItems();
    for (const TAppExportFieldItem& item : tree) {
        if (item.Checked)
            items.Include(item.Type);
        else
            items.Exclude(item.Type);
    }
    settings.SetExportDisplayItems(items);
    for (const FT group : {FT::wdLexFunction, FT::wdParadigm, FT::wdNotes, FT::wdCustomField}) {
        QStringList& labels = ExportedLabels(settings, group);
        labels.clear();
        // Asks the updated set instead of the tree, which also covers a group the tree lacks. A
        // group that isn't chosen loses its labels and its flag, whatever its children say.
        if (!items.Contains(group)) {
            SetAllExported(settings, group, false);
            continue;
        }
        // Stays true only if no child is unchecked. With labels A, B and C and only B unchecked,
        // the list becomes A, C and the flag false; with all three checked, the list holds all
        // three and the flag is true.
        bool all = true;
        for (const TAppExportFieldItem& item : tree) {
            if (item.Type != group)
                continue;
            for (const TAppExportFieldChild& child : item.Children) {
                if (child.Checked)
                    labels << child.Label;
                else
                    all = false;
            }
        }
        SetAllExported(settings, group, all);
    }
}
