// Keeping the writer settings in the user's settings store between runs.

#include "core/dictSettingsU.h"
#include "platform/platServicesU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictDocumentWriterSettingsU.h"

#include <QFileInfo>
#include <array>
#include <optional>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {
// Each key is read and written by its own reader or writer, so a failure in one does not stop the
// others.
const QString kExportKey = u"Export"_s;
const QString kFieldsKey = u"Export/Fields"_s;
const QString kPageKey = u"Export/Page"_s;
const QString kParagraphKey = u"Export/Paragraph"_s;
const QString kImagesKey = u"Export/Images"_s;

struct TImageTypeWord {
    TWdImageType Type;
    QLatin1StringView Word;
};
// From imgBmp to imgTiff, in the order of the picture types.
const std::array<TImageTypeWord, 8> kImageTypeWords = {{
    {TWdImageType::imgBmp, "bmp"_L1},
    {TWdImageType::imgPng, "png"_L1},
    {TWdImageType::imgJpg, "jpg"_L1},
    {TWdImageType::imgWmf, "wmf"_L1},
    {TWdImageType::imgEmf, "emf"_L1},
    {TWdImageType::imgGif, "gif"_L1},
    {TWdImageType::imgPcx, "pcx"_L1},
    {TWdImageType::imgTiff, "tiff"_L1},
}};

/// The name a field type is stored under. Custom fields have no display-item name; without one of their
/// own here a ticked "Custom Fields" would be forgotten at every restart.
QString StoredItemName(TWdFieldType type) {
    if (type == TWdFieldType::wdCustomField)
        return u"CustomFields"_s;
    return TWdLexiconConfig::GetDisplayItemRegName(type);
}

QString ItemValueName(int n) {
    return u"Item"_s + QString::number(n);
}

// The words follow the order of the table and each ends in a semicolon: PNG and BMP give
// "bmp;png;", an empty set gives an empty text.
QString ImageTypesToText(TWdImageTypes types) {
    QString text;
    for (const TImageTypeWord& word : kImageTypeWords)
        if (types.Contains(word.Type))
            text += word.Word + u';';
    return text;
}

// Searches for each word anywhere in the text, so order and separators do not matter and unknown
// words are ignored. This works because no word in the table is part of another, which a new word
// must respect. Case counts: "PNG" is not recognised.
TWdImageTypes ImageTypesFromText(const QString& text) {
    TWdImageTypes types;
    for (const TImageTypeWord& word : kImageTypeWords)
        if (text.contains(word.Word, Qt::CaseSensitive))
            types.Include(word.Type);
    return types;
}

QString DocTypeToText(TWdDocType type) {
    switch (type) {
    case TWdDocType::dtOfficeOpenXml:
        return u"OfficeOpenXml"_s;
    case TWdDocType::dtOpenOffice:
        return u"OpenOffice"_s;
    // Other types are stored as RTF; WriteToRegistry keeps dtKovaXml away from here, so it does
    // not turn into RTF.
    default:
        return u"RTF"_s;
    }
}

TWdDocType DocTypeFromText(const QString& text) {
    // Three spellings are accepted on reading, but only "OpenOffice" is written. Text that matches
    // no known name reads as RTF.
    if (text == "OpenOffice"_L1 || text == "OpenOffice1"_L1 || text == "OpenOffice2"_L1)
        return TWdDocType::dtOpenOffice;
    if (text == "OfficeOpenXml"_L1)
        return TWdDocType::dtOfficeOpenXml;
    return TWdDocType::dtRTF;
}

// In this and the next three tables a name's position is the numeric value of its enum member, so
// a change in the order of either side must be made in the other.
const std::array<QLatin1StringView, 3> kLineSpacingNames = {"Single"_L1, "Double"_L1, "Exactly"_L1};
const std::array<QLatin1StringView, 4> kImageChoiceNames = {"None"_L1, "All"_L1, "Include"_L1, "Omit"_L1};
const std::array<QLatin1StringView, 2> kImageWidthModeNames = {"AlwaysUseDefault"_L1,
                                                               "UseDefaultIfWidthNotSpecified"_L1};
const std::array<QLatin1StringView, 4> kImagePositionNames = {"BeforeEntry"_L1, "AfterEntry"_L1,
                                                              "BeforeSense"_L1, "AfterSense"_L1};

// The value is used as an index without a range check, so it must be less than N.
template <typename E, size_t N> QString EnumToText(const std::array<QLatin1StringView, N>& names, E value) {
    return names[static_cast<size_t>(value)];
}

/// The member whose name is `text` exactly, else `fallback`.
template <typename E, size_t N>
E EnumFromText(const std::array<QLatin1StringView, N>& names, const QString& text, E fallback) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i])
            return static_cast<E>(i);
    return fallback;
}

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

/// Reads the values of one key. A value that cannot be read stops the rest of the key; so does a missing
/// one where the values form a sequence.
class TKeyReader {
public:
    // A missing key starts the reader as not Ok, so each later read gives false and the targets
    // keep their values.
    TKeyReader(const TPlSettingsStore& store, const QString& key)
        : FStore(store), FKey(key), FOk(store.KeyExists(key)) {}

    bool Ok() const { return FOk; }
    bool Has(const QString& name) const { return FOk && FStore.ValueExists(FKey, name); }

    /// Reads a value if present; false when it was missing or unreadable.
    template <typename T> bool Optional(const QString& name, T& target) {
        // A missing value leaves the reader Ok and later values can still be read; one that is
        // present but unreadable ends the key through Take.
        return Has(name) && Take(name, target);
    }
    /// Reads a value of a sequence: a missing one ends the key as well.
    template <typename T> bool Next(const QString& name, T& target) {
        if (!Has(name)) {
            FOk = false;
            return false;
        }
        return Take(name, target);
    }

private:
    template <typename T> bool Take(const QString& name, T& target) {
        // The target is assigned only after a successful conversion, so the caller's present value
        // serves as the default.
        const std::optional<T> value = Read<T>(name);
        if (!value) {
            FOk = false;
            return false;
        }
        target = *value;
        return true;
    }
    template <typename T> std::optional<T> Read(const QString& name) const {
        // The target's type picks the conversion: the text "2" gives 2.0 for a double and true for
        // a bool. Types other than the three named here are read as integers.
        if constexpr (std::is_same_v<T, QString>)
            return FStore.ReadString(FKey, name);
        else if constexpr (std::is_same_v<T, double>)
            return FStore.ReadFloat(FKey, name);
        else if constexpr (std::is_same_v<T, bool>)
            return FStore.ReadBoolean(FKey, name);
        else
            return FStore.ReadInteger(FKey, name);
    }

    // Held by reference, so the store must outlive the reader.
    const TPlSettingsStore& FStore;
    QString FKey;
    bool FOk;
};

/// Writes the values of one key; after a failure the rest of the key is left alone.
class TKeyWriter {
public:
    TKeyWriter(TPlSettingsStore& store, const QString& key) : FStore(store), FKey(key) {}

    bool Ok() const { return FOk; }
    void String(const QString& name, const QString& value) {
        // The && skips the store once FOk is false, and FOk cannot become true again, so Ok() at
        // the end tells whether each write succeeded.
        FOk = FOk && FStore.WriteString(FKey, name, value);
    }
    void Integer(const QString& name, qint32 value) { FOk = FOk && FStore.WriteInteger(FKey, name, value); }
    void Float(const QString& name, double value) { FOk = FOk && FStore.WriteFloat(FKey, name, value); }
    void Boolean(const QString& name, bool value) { FOk = FOk && FStore.WriteBoolean(FKey, name, value); }
    void Delete(const QString& name) { FOk = FOk && FStore.DeleteValue(FKey, name); }
    // Gives false after a failure too, which ends a loop that deletes while values exist;
    // otherwise a delete that fails would be tried for ever.
    bool Exists(const QString& name) const { return FOk && FStore.ValueExists(FKey, name); }

private:
    TPlSettingsStore& FStore;
    QString FKey;
    bool FOk = true;
};
} // namespace

void TWdDocumentWriterSettings::ReadFromRegistry() {
    // Without a settings store nothing is changed, not even the folders.
    if (const TPlSettingsStore* store = Platform().SettingsStore)
        ReadFromRegistry(*store);
}

// Loads the settings key by key. The two folders start from their defaults and the display items
// from an empty set, so nothing of their former state remains; most other settings keep their
// present value when the store has none.
void TWdDocumentWriterSettings::ReadFromRegistry(const TPlSettingsStore& store) {
    FDocExportDir = DefaultDocExportDir();
    FWebExportDir = DefaultWebExportDir();

    TKeyReader exportKey(store, kExportKey);
    QString text;
    // A stored folder that no longer exists is passed over in favour of the default. This does not
    // end the key, so the values after it are still read.
    if (exportKey.Optional(u"DocExportDir"_s, text) && IsFolder(text))
        FDocExportDir = text;
    if (exportKey.Optional(u"WebExportDir"_s, text) && IsFolder(text))
        FWebExportDir = text;
    if (exportKey.Optional(u"DocumentType"_s, text))
        FDocumentType = DocTypeFromText(text);

    QStringList items;
    TKeyReader fields(store, kFieldsKey);
    // Reading stops at the first gap: with Item0, Item1 and Item3 stored, only the first two are
    // taken. WriteToRegistry therefore numbers the items without gaps.
    for (int n = 0; fields.Optional(ItemValueName(n), text); ++n)
        items.append(text);

    TKeyReader page(store, kPageKey);
    double number = 0;
    bool flag = false;
    qint32 integer = 0;
    // These values form a sequence, read in the order in which they are written. If MarginRight is
    // missing, it and all that follow, down to PaperSize, keep their present values. The margins
    // go through the setters, so a stored -1 becomes 0.
    if (page.Next(u"MarginTop"_s, number))
        FPageSettings.SetMarginTop(number);
    if (page.Next(u"MarginLeft"_s, number))
        FPageSettings.SetMarginLeft(number);
    if (page.Next(u"MarginRight"_s, number))
        FPageSettings.SetMarginRight(number);
    if (page.Next(u"MarginBottom"_s, number))
        FPageSettings.SetMarginBottom(number);
    if (page.Next(u"GutterMargin"_s, number))
        FPageSettings.SetGutterMargin(number);
    if (page.Next(u"MirrorMargins"_s, flag))
        FPageSettings.SetMirrorMargins(flag);
    if (page.Next(u"IsLineBetweenColumns"_s, flag))
        FPageSettings.SetIsLineBetweenColumns(flag);
    if (page.Next(u"PaperSize"_s, integer))
        FPageSettings.SetPaperSize(integer);

    TKeyReader paragraph(store, kParagraphKey);
    // Once one of these is missing, nothing more of the key is read.
    paragraph.Next(u"HangingIndent"_s, FHangingIndent);
    // The values are read straight into the fields, so a failed read leaves the field as it was.
    paragraph.Next(u"SubEntryIndent"_s, FSubEntryIndent);
    paragraph.Next(u"AfterParagraphPts"_s, FAfterParagraphPts);
    paragraph.Next(u"BeforeParagraphPts"_s, FBeforeParagraphPts);
    paragraph.Next(u"LineSpacingPts"_s, FLineSpacingPts);
    // Stored values pass the same limits as the wizard's.
    SetHangingIndent(FHangingIndent);
    SetSubEntryIndent(FSubEntryIndent);
    // Optional only forgives a missing value here; if the sequence above broke off, the reader is
    // no longer Ok and neither of these two is read. An unknown name gives lsExactly.
    if (paragraph.Optional(u"LineSpacingType"_s, text))
        FLineSpacingType = EnumFromText(kLineSpacingNames, text, TMzLineSpacingType::lsExactly);
    // Only the exact text "Justified" justifies; other stored text means left.
    if (paragraph.Optional(u"TextAlignment"_s, text))
        FTextAlignment = text == "Justified"_L1 ? TMzTextAlignment::txJustified : TMzTextAlignment::txLeft;

    TKeyReader images(store, kImagesKey);
    if (images.Optional(u"ImageChoice"_s, text)) {
        // Cleared first so that a text from an earlier include or omit choice does not survive a
        // stored "All" or "None", or a missing ImageChoiceText.
        FImageChoiceText.clear();
        FImageChoice = EnumFromText(kImageChoiceNames, text, TWdImageChoice::imcNone);
        if (FImageChoice == TWdImageChoice::imcIncludeMatchingText ||
            FImageChoice == TWdImageChoice::imcOmitMatchingText)
            images.Optional(u"ImageChoiceText"_s, FImageChoiceText);
    }
    if (images.Optional(u"ImageTypesToInclude"_s, text))
        FImagesToInclude = ImageTypesFromText(text);
    // A missing width or height does not stop those after it, but an unreadable one does: with
    // "abc" as DefaultWidth, nothing further in the key is read, including the width mode and
    // position.
    images.Optional(u"DefaultWidth"_s, FImageWidthDefault);
    images.Optional(u"WebImageWidth"_s, FImageWebWidth);
    images.Optional(u"WebImageMaxHeight"_s, FImageWebMaxHeight);
    SetImageWebWidth(FImageWebWidth);
    SetImageWebMaxHeight(FImageWebMaxHeight);
    // As with the other enums, the last argument applies only to a stored but unknown name; a
    // missing value leaves the field alone.
    if (images.Optional(u"ImageWidthMode"_s, text))
        FImageWidthMode =
            EnumFromText(kImageWidthModeNames, text, TWdImageWidthMode::imwUseDefaultIfWidthNotSpecified);
    if (images.Optional(u"ImagePosition"_s, text))
        FImagePosition = EnumFromText(kImagePositionNames, text, TWdImagePosition::impBeforeSense);

    // The set is rebuilt from the names read earlier, so with no items stored nothing is selected.
    // Going through the field types rather than the names drops unknown names and makes duplicates
    // harmless.
    FExportDisplayItems = TWdFieldTypes();
    for (int i = 0; i < kFieldTypeCount; ++i) {
        const auto type = static_cast<TWdFieldType>(i);
        const QString name = StoredItemName(type);
        // Types without a stored name are skipped; the names match in any case, unlike the other
        // words in this store.
        if (!name.isEmpty() && items.contains(name, Qt::CaseInsensitive))
            FExportDisplayItems.Include(type);
    }
}

bool TWdDocumentWriterSettings::WriteToRegistry() {
    TPlSettingsStore* store = Platform().SettingsStore;
    // Without a store the result is false, since nothing was kept.
    return store && WriteToRegistry(*store);
}

// Writes each key with its own writer, so after a failure in one the others are still written. The
// result is true only if every key and the final flush succeeded.
bool TWdDocumentWriterSettings::WriteToRegistry(TPlSettingsStore& store) {
    TKeyWriter exportKey(store, kExportKey);
    // A folder that does not exist is not written; the stored one stays as it was and the result
    // is not affected.
    if (IsFolder(FDocExportDir))
        exportKey.String(u"DocExportDir"_s, FDocExportDir);
    if (IsFolder(FWebExportDir))
        exportKey.String(u"WebExportDir"_s, FWebExportDir);
    // A Kova export leaves the document type the document wizard proposes next time as it was.
    if (FDocumentType != TWdDocType::dtKovaXml)
        exportKey.String(u"DocumentType"_s, DocTypeToText(FDocumentType));

    TKeyWriter fields(store, kFieldsKey);
    // The old items go first. If five were stored and three are written now, Item3 and Item4 would
    // otherwise be read back as still selected.
    for (int n = 0; fields.Exists(ItemValueName(n)); ++n)
        fields.Delete(ItemValueName(n));
    int written = 0;
    for (int i = 0; i < kFieldTypeCount; ++i) {
        const auto type = static_cast<TWdFieldType>(i);
        const QString name = StoredItemName(type);
        // The number advances only for items that are written, so the names run Item0, Item1,
        // Item2 without the gaps at which reading would stop.
        if (FExportDisplayItems.Contains(type) && !name.isEmpty())
            fields.String(ItemValueName(written++), name);
    }

    TKeyWriter page(store, kPageKey);
    // The reader takes these as a sequence, so each name in it must be written here; leaving one
    // out would cut off those after it at the next start.
    page.Float(u"MarginTop"_s, FPageSettings.MarginTop());
    page.Float(u"MarginLeft"_s, FPageSettings.MarginLeft());
    page.Float(u"MarginRight"_s, FPageSettings.MarginRight());
    page.Float(u"MarginBottom"_s, FPageSettings.MarginBottom());
    page.Float(u"GutterMargin"_s, FPageSettings.GutterMargin());
    page.Boolean(u"MirrorMargins"_s, FPageSettings.MirrorMargins());
    page.Boolean(u"IsLineBetweenColumns"_s, FPageSettings.IsLineBetweenColumns());
    page.Integer(u"PaperSize"_s, FPageSettings.PaperSize());

    TKeyWriter paragraph(store, kParagraphKey);
    // The first five are read as a sequence as well, and a missing one would also keep the spacing
    // type and alignment below from being read.
    paragraph.Float(u"HangingIndent"_s, FHangingIndent);
    paragraph.Float(u"SubEntryIndent"_s, FSubEntryIndent);
    paragraph.Integer(u"AfterParagraphPts"_s, FAfterParagraphPts);
    paragraph.Integer(u"BeforeParagraphPts"_s, FBeforeParagraphPts);
    paragraph.Integer(u"LineSpacingPts"_s, FLineSpacingPts);
    paragraph.String(u"LineSpacingType"_s, EnumToText(kLineSpacingNames, FLineSpacingType));
    paragraph.String(u"TextAlignment"_s,
                     FTextAlignment == TMzTextAlignment::txJustified ? u"Justified"_s : u"Left"_s);

    TKeyWriter images(store, kImagesKey);
    images.String(u"ImageChoice"_s, EnumToText(kImageChoiceNames, FImageChoice));
    // For "All" and "None" an older text may remain in the store; it does no harm, as reading
    // looks at it only for the include and omit choices.
    if (FImageChoice == TWdImageChoice::imcIncludeMatchingText ||
        FImageChoice == TWdImageChoice::imcOmitMatchingText)
        images.String(u"ImageChoiceText"_s, FImageChoiceText);
    images.String(u"ImageTypesToInclude"_s, ImageTypesToText(FImagesToInclude));
    images.Float(u"DefaultWidth"_s, FImageWidthDefault);
    images.Integer(u"WebImageWidth"_s, FImageWebWidth);
    images.Integer(u"WebImageMaxHeight"_s, FImageWebMaxHeight);
    images.String(u"ImageWidthMode"_s, EnumToText(kImageWidthModeNames, FImageWidthMode));
    images.String(u"ImagePosition"_s, EnumToText(kImagePositionNames, FImagePosition));

    // Flushed in a statement of its own: inside the && chain below, a failed key would skip it and
    // the writes that did succeed would not be flushed.
    const bool flushed = store.Flush();
    return exportKey.Ok() && fields.Ok() && page.Ok() && paragraph.Ok() && images.Ok() && flushed;
}
