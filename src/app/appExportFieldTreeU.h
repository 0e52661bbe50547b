#pragma once

#include "core/dictFieldTypesU.h"

#include <QString>
#include <vector>

class TWdDictionary;
class TWdDocumentWriterSettings;

/// A used label or tag under one of the grouped field types (lexical functions, paradigms, notes,
/// custom fields).
struct TAppExportFieldChild {
    QString Label;
    QString Caption;
    bool Checked = false;
};

/// One field type of the Export Fields page with its check mark and, for a grouped type, its labels.
struct TAppExportFieldItem {
    TWdFieldType Type = TWdFieldType::wdGloss;
    QString Caption;
    bool Checked = false;
    std::vector<TAppExportFieldChild> Children;
};

using TAppExportFieldTree = std::vector<TAppExportFieldItem>;

/// Whether the page offers the field type: only what the lexicon can hold. A backslash-marker lexicon is
/// asked about the markers themselves, as its usage lists know only what the parser met.
bool IsExportFieldAvailable(TWdDictionary& dictionary, TWdFieldType type);

/// The tree as the page shows it, from the lexicon and the settings' choices; captions in
/// `interfaceLanguage`.
TAppExportFieldTree BuildExportFieldTree(TWdDictionary& dictionary, const TWdDocumentWriterSettings& settings,
                                         const QString& interfaceLanguage);

/// Writes the tree's choices back: the display items, and for each group its labels and "all" flag.
void ApplyExportFieldTree(const TAppExportFieldTree& tree, TWdDocumentWriterSettings& settings);
