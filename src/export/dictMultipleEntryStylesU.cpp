// The paragraph and character styles of the multi-entry pages and documents, and their style sheet.
#include "core/dictFieldTypesU.h"
#include "core/dictIndexesU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMultipleEntryDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "style/classStylesU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

using namespace Qt::StringLiterals;
using F = TWdFormatType;

namespace {

// Gives null both for a missing format and for one without a multi-entry view. The pointer leads
// into the view itself, so it must not be kept longer than the format.
const TMzFontStyleInfo* MultipleView(const TWdFormat* format) {
    const TWdFormatView* view = format ? format->Views().GetView(TWdFormatViewType::fvtMultiple) : nullptr;
    return view ? &view->Style() : nullptr;
}
} // namespace

// Colour is dropped only in a document, and only if its settings ask for that; pages on screen
// keep it. It depends on the current DisplayMode() and not on the mode given to BuildStyles, so
// the display mode has to be set before styles are built.
bool TWdMultipleEntryDocumentWriter::IsColourDropped() const {
    return IsDocumentMode(DisplayMode()) && Settings() && !Settings()->IsExportInColour();
}

// Only the lexicon and classified documents take indents and spacing from the settings. The index
// document falls in the other group, with the screen pages, and gets the fixed values.
void TWdMultipleEntryDocumentWriter::AddEntryParagraphStyles(TWdDisplayMode mode) {
    const bool document =
        mode == TWdDisplayMode::dmExportToDocLexicon || mode == TWdDisplayMode::dmExportToDocClassified;
    const double h = document ? Settings()->HangingIndent() : 1.5;
    const double s = document ? Settings()->SubEntryIndent() : 0.5;
    // The order of the rows matters, since the first two are copied by position further down. With
    // h = 1.5 and s = 0.5, an entry has left 1.5 and hanging 1.5, so its first line starts at the
    // margin, while a sub-entry has left 2.0 and hanging 1.5 and starts 0.5 further in. The rows
    // with hanging 0 line up with the continued lines.
    const struct {
        const char16_t* Name;
        double Left;
        double Hanging;
    } rows[] = {
        {u"wdLexEntryPara", h, h},
        {u"wdLexEntryPara2", h, 0},
        {u"wdLexSubEntryPara", h + s, h},
        {u"wdLexSubEntryPara2", h + s, 0},
    };
    for (const auto& row : rows) {
        const QString name = QString::fromUtf16(row.Name);
        TMzParagraphStyle* style = FParagraphStyles.Add(name, LingStyleDisplayName(name));
        if (document) {
            style->SetSpacing(Settings()->BeforeParagraphPts(), Settings()->AfterParagraphPts(),
                              Settings()->LineSpacingType(), Settings()->LineSpacingPts());
            style->SetAlignmentAndIndent(Settings()->TextAlignment(), row.Left, row.Hanging);
            style->SetKeepLinesTogether(Settings()->KeepLinesTogether());
        } else {
            // Spacing and line grouping are not set here, so they keep the defaults of a new
            // style.
            style->SetAlignmentAndIndent(TMzTextAlignment::txLeft, row.Left, row.Hanging);
        }
    }
    // Items 0 and 1 are the first two rows above, which holds only if the list was empty on entry.
    // BuildStyles therefore clears it and calls this method first. The copies come after the loop
    // so that they take over the finished spacing and indents and differ just in staying with the
    // next paragraph.
    FParagraphStyles
        .Copy(*FParagraphStyles.Items(0), u"wdLexEntryPara_KeepWithNext"_s, u"WD Lex Entry Para K"_s)
        ->SetKeepWithNext(true);
    FParagraphStyles
        .Copy(*FParagraphStyles.Items(1), u"wdLexEntryPara2_KeepWithNext"_s, u"WD Lex Entry Para 2K"_s)
        ->SetKeepWithNext(true);
}

void TWdMultipleEntryDocumentWriter::AddTitleStyles(TWdDisplayMode mode) {
    // Classified titles are category names in the interface language, not headwords, so they do
    // not use the font of the entry names.
    const QString font =
        mode == TWdDisplayMode::dmExportToDocClassified
            ? u"Arial"_s
            : Formats()->GetFontName(F::ftEntryName, {}, TWdFormatViewType::fvtMultiple, Vernacular());
    // Each title level has a paragraph style and a character style with the same font, size and
    // weight. Both are applied to a title, so a change to one must be made to the other.
    TMzParagraphStyle* title = FParagraphStyles.Add(u"wdTitlePara"_s, u"WD Title Para"_s);
    title->SetAlignmentAndIndent(TMzTextAlignment::txCenter, 0, 0);
    title->SetSpacing(18, 18, TMzLineSpacingType::lsSingle, 0);
    title->SetFont(font, 14, sfBold, 0);
    title->SetBorderBottom(true);
    title->SetKeepWithNext(true);
    FCharacterStyles.Add(u"wdTitle"_s, u"WD Title"_s)->SetFont(font, 14, sfBold, 0);
    TMzParagraphStyle* title2 = FParagraphStyles.Add(u"wdTitle2Para"_s, u"WD Title 2 Para"_s);
    title2->SetSpacing(12, 6, TMzLineSpacingType::lsSingle, 0);
    title2->SetFont(font, 11, 0, 0);
    title2->SetBorderBottom(true);
    title2->SetKeepWithNext(true);
    FCharacterStyles.Add(u"wdTitle2"_s, u"WD Title 2"_s)->SetFont(font, 11, 0, 0);
    TMzParagraphStyle* picture = FParagraphStyles.Add(u"wdPicturePara"_s, u"WD Picture Para"_s);
    picture->SetAlignmentAndIndent(TMzTextAlignment::txCenter, 0, 0);
    picture->SetSpacing(6, 6, TMzLineSpacingType::lsSingle, 0);
    const TWdImagePosition position = Settings()->ImagePosition();
    // A picture placed before its entry or sense must not be left alone at the foot of a page. In
    // other positions no text has to follow it, so the page may break there.
    picture->SetKeepWithNext(position == TWdImagePosition::impBeforeEntry ||
                             position == TWdImagePosition::impBeforeSense);
    // Header and footer styles are needed only by output with document tables; other modes end
    // here with the title and picture styles.
    if (!UsesDocumentTables())
        return;
    const bool index = mode == TWdDisplayMode::dmExportToDocIndex;
    TWdWritingSystem* indexLanguage = Settings()->IndexLanguage();
    // Without a chosen index language the main writing system stands in, so the font lookup below
    // has a language to work with.
    if (index && !indexLanguage)
        indexLanguage = Dictionary()->Settings().WritingSystems().Main();
    // The header of an index shows index words, so it takes the interface font of that language.
    // Other documents show headwords there and use the entry font.
    const QString headerFont =
        index ? Formats()->GetFontName(F::ftTreeView, {}, TWdFormatViewType::fvtInterface, indexLanguage)
              : Formats()->GetFontName(F::ftEntryName, {}, TWdFormatViewType::fvtMultiple, Vernacular());
    FParagraphStyles.Add(u"wdHeader"_s, u"WD Header"_s)->SetFont(headerFont, 10, 0, 0);
    FCharacterStyles.Add(u"wdHeaderText"_s, u"WD Header Text"_s)->SetFont(headerFont, 10, 0, 0);
    FParagraphStyles.Add(u"wdFooter"_s, u"WD Footer"_s)->SetFont(u"Lucida Sans Unicode"_s, 10, 0, 0);
    FCharacterStyles.Add(u"wdFooterText"_s, u"WD Footer Text"_s)->SetFont(u"Lucida Sans Unicode"_s, 10, 0, 0);
}

// Turns a user-defined format into a character style. It adds nothing and returns null when the
// format has no multi-entry view, so callers must test the result before they set more on it. When
// a subscript style is added too, the result is still the main style.
TMzCharacterStyle* TWdMultipleEntryDocumentWriter::AddFontStyle(const QString& name,
                                                                const QString& displayName,
                                                                TWdFormatType type,
                                                                const TWdWritingSystem* ws,
                                                                const QString& tag, bool withSub) {
    const TMzFontStyleInfo* info = MultipleView(Formats()->GetFormat(type, tag, ws));
    if (!info)
        return nullptr;
    // Font and style bits are copied, because the case below changes them for this output only and
    // must leave the user's format alone.
    QString font = info->FontName();
    int styles = info->Style();
    const QString lang = InterfaceLanguage();
    // For a Chinese interface, mini headings left in Times New Roman are switched to a font with
    // Chinese characters, without bold and italic. A heading for which the user chose another font
    // is not touched.
    if (type == F::ftMiniHeading && font == u"Times New Roman" && (lang == u"zh-CHS" || lang == u"zh-CHT")) {
        font = u"Arial Unicode MS"_s;
        styles &= ~(sfBold | sfItalic);
    }
    // The colour is settled once, so the main style and its subscript agree: both are 0 when
    // colour is dropped.
    const TMzColor color = IsColourDropped() ? 0 : info->Color();
    TMzCharacterStyle* style = FCharacterStyles.Add(name, displayName);
    style->SetFont(font, info->Size(), styles, color);
    style->SetFontEffects(info->Effects());
    if (withSub) {
        // The subscript is named after its main style, as in wdMorph and wdMorphSub, so writers
        // can find it by adding "Sub". Font and size are fixed and do not follow the format.
        TMzCharacterStyle* sub = FCharacterStyles.Add(name + u"Sub"_s, displayName + u" Subscript"_s);
        sub->SetFont(u"Arial"_s, 8, 0, color);
        sub->SetSubscript(true);
    }
    return style;
}

// For parts that have no format the user can edit. Nothing is looked up, so the style is present
// whenever this is called, and its colour is 0 in all modes.
void TWdMultipleEntryDocumentWriter::AddFixedStyle(const QString& name, const QString& displayName,
                                                   const QString& font, int size, int styles,
                                                   bool subscript) {
    TMzCharacterStyle* style = FCharacterStyles.Add(name, displayName);
    style->SetFont(font, size, styles, 0);
    style->SetSubscript(subscript);
}

// Adds a style for each tag the user has formatted, next to the general one where the field has
// one. Notes and custom fields get tagged styles only.
void TWdMultipleEntryDocumentWriter::AddTaggedStyles() {
    const TWdFormats& formats = *Formats();
    const TWdLexiconConfig& config = Dictionary()->Settings();
    const TWdWritingSystem* vern = Vernacular();
    AddFontStyle(u"wdLexicalFunction"_s, u"WD Lexical Function"_s, F::ftLexicalFunction, vern, {}, true);
    // Walks all formats once per type and passes on those with a tag. Formats with an empty tag
    // are the general ones, which are added separately where needed.
    auto eachTagged = [&](F type, auto&& add) {
        for (int i = 0; i < formats.Count(); ++i) {
            const TWdFormat* format = formats.Item(i);
            if (format->FormatType() == type && !format->Tag().isEmpty())
                add(format);
        }
    };
    auto display = [&](const QString& tag) { return config.GetDisplayTag(tag); };
    // The style name is built from the stored tag, which has to agree with the text that uses it,
    // while the label in brackets shows the tag in its display form. The format's own writing
    // system is used and not the vernacular.
    eachTagged(F::ftLexicalFunction, [&](const TWdFormat* f) {
        AddFontStyle(TagStyleName(u"wdLexicalFunction_"_s, f->Tag()),
                     u"WD Lexical Function ("_s + display(f->Tag()) + u')', F::ftLexicalFunction,
                     f->WritingSystem(), f->Tag(), true);
    });
    AddFontStyle(u"wdParadigm"_s, u"WD Paradigm"_s, F::ftParadigm, vern);
    eachTagged(F::ftParadigm, [&](const TWdFormat* f) {
        AddFontStyle(TagStyleName(u"wdParadigm_"_s, f->Tag()), u"WD Paradigm ("_s + display(f->Tag()) + u')',
                     F::ftParadigm, f->WritingSystem(), f->Tag(), true);
    });
    eachTagged(F::ftNotes, [&](const TWdFormat* f) {
        AddFontStyle(TagStyleName(u"wdNotes_"_s, f->Tag()), u"WD Notes ("_s + display(f->Tag()) + u')',
                     F::ftNotes, f->WritingSystem(), f->Tag());
    });
    eachTagged(F::ftCustomField, [&](const TWdFormat* f) {
        AddFontStyle(TagStyleName(u"wdCustomField_"_s, f->Tag()), u"WD Field ("_s + display(f->Tag()) + u')',
                     F::ftCustomField, f->WritingSystem(), f->Tag());
    });
}

// Gives each language its own styles, so that a gloss in one language can look different from a
// gloss in another and carries its language code. Style names come from LanguageStyleName, labels
// from the output name.
void TWdMultipleEntryDocumentWriter::AddLanguageStyles() {
    const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
    for (int i = 0; i < systems.Count(); ++i) {
        const TWdWritingSystem* ws = systems.Item(i);
        const QString output = ws->GetOutputName();
        for (const auto& [base, display, type] :
             {std::tuple{u"wdGloss"_s, u"WD Gloss ("_s, F::ftGloss},
              std::tuple{u"wdEncycInfo"_s, u"WD EncycInfo ("_s, F::ftEncycInfo}}) {
            // A language without a format for the multi-entry view has no style to mark, hence the
            // test.
            if (TMzCharacterStyle* style =
                    AddFontStyle(LanguageStyleName(base, ws), display + output + u')', type, ws))
                style->SetISOLanguageCode(ws->GetCode());
        }
    }
    const TWdFieldUsageInfo& usage = Dictionary()->FieldUsageInfo();
    for (const auto& [type, base, display] :
         {std::tuple{TWdFieldType::wdRestrictions, u"wdRestrictions"_s, u"WD Restrictions"_s},
          std::tuple{TWdFieldType::wdLiteralMeaning, u"wdLiteralMeaning"_s, u"WD Literal Meaning"_s}}) {
        const TWdFieldUsageInfoItem* item = usage.Find(type);
        // A field that does not appear in the usage information gets no styles at all. For the
        // others, only the writing systems listed there are covered, not all those of the
        // dictionary.
        if (!item)
            continue;
        for (int i = 0; i < item->WritingSystems().Count(); ++i) {
            const TWdWritingSystem* ws = item->WritingSystems().Item(i);
            // Both fields borrow the gloss format of the language, so a change to that format
            // shows in all three.
            TMzCharacterStyle* style = AddFontStyle(
                LanguageStyleName(base, ws), display + u" ("_s + ws->GetOutputName() + u')', F::ftGloss, ws);
            if (style) {
                style->SetISOLanguageCode(ws->GetCode());
                style->SetRTFLanguageCode(ws->GetRTFCode());
            }
        }
    }
    const TWdIndexes& indexes = Dictionary()->Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        const TWdWritingSystem* ws = indexes.Items(i)->Language();
        // Only language indexes have words in a language of their own. Other kinds, and indexes
        // without a language, are passed over.
        if (!ws || indexes.Items(i)->IndexType() != TWdIndexType::idxLanguage)
            continue;
        const TMzFontStyleInfo* info =
            Formats()->GetFontInfo(F::ftTreeView, {}, TWdFormatViewType::fvtInterface, ws);
        // The style is added even if no font information was found, so text that refers to it
        // finds a definition. Only the font is then left at its default. Bold, italic and colour
        // are not taken over from the interface format.
        TMzCharacterStyle* style = FCharacterStyles.Add(SafeStyleName(u"wdIndex"_s + ws->GetOutputName()),
                                                        u"WD Index ("_s + ws->GetOutputName() + u')');
        if (info)
            style->SetFont(info->FontName(), info->Size(), 0, 0);
        style->SetISOLanguageCode(ws->GetCode());
    }
    const TWdFormats& formats = *Formats();
    for (int i = 0; i < formats.Count(); ++i) {
        const TWdFormat* format = formats.Item(i);
        // User styles are told apart by their tag alone, so one without a tag could not be
        // referred to.
        if (format->FormatType() == F::ftUserStyle && !format->Tag().isEmpty())
            AddFontStyle(SafeStyleName(u"wdUserStyle"_s + format->Tag()),
                         u"WD User Style ("_s + format->Tag() + u')', F::ftUserStyle, format->WritingSystem(),
                         format->Tag());
    }
}

// Rebuilds both lists from nothing, so repeated calls do not pile up duplicates. Pointers to
// styles from an earlier call should not be used after this.
void TWdMultipleEntryDocumentWriter::BuildStyles(TWdDisplayMode displayMode) {
    FParagraphStyles.Clear();
    FCharacterStyles.Clear();
    // Leaves both lists empty if the dictionary or the settings are missing. The methods called
    // below use both without checking.
    if (!Dictionary() || !Settings())
        return;
    // Must be the first to add paragraph styles, because it copies two of them by their position
    // in the list.
    AddEntryParagraphStyles(displayMode);
    AddTitleStyles(displayMode);
    const TWdWritingSystem* vern = Vernacular();
    AddFontStyle(u"wdLexEntryName"_s, u"WD Lexical Entry"_s, F::ftEntryName, vern);
    // The header form of a headword keeps the font, size and colour of the entry name but loses
    // bold and italic.
    if (TMzCharacterStyle* header =
            AddFontStyle(u"wdHeaderEntry"_s, u"WD Header Entry"_s, F::ftEntryName, vern))
        header->SetFontStyles(0);
    const QString entryFont =
        Formats()->GetFontName(F::ftEntryName, {}, TWdFormatViewType::fvtMultiple, vern);
    // Only the index document writes this style, in WriteIndexRecordParagraph. Its size is fixed,
    // while the font is that of the entry names.
    if (displayMode == TWdDisplayMode::dmExportToDocIndex)
        AddFixedStyle(u"wdIndexEntryName"_s, u"WD Index Entry"_s, entryFont, 10, 0);
    const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
    for (int i = 0; i < systems.Count(); ++i) {
        const TWdWritingSystem* ws = systems.Item(i);
        // Alternative forms of the lexicon language can be set apart from the main headword; other
        // languages do not write headwords and are skipped.
        if (ws->LanguageType() != TWdWritingSystemType::ltLexiconAlternative)
            continue;
        AddFontStyle(LanguageStyleName(u"wdLexEntryName"_s, ws),
                     u"WD Lexical Entry ("_s + ws->GetOutputName() + u')', F::ftEntryName, ws);
        AddFontStyle(LanguageStyleName(u"wdLexSubEntryName"_s, ws),
                     u"WD Lexical SubEntry ("_s + ws->GetOutputName() + u')', F::ftSubEntry, ws);
    }
    // These formats do not depend on a language, so they are looked up without a writing system.
    // To add another, a name and a type in this table are enough, as long as LingStyleDisplayName
    // knows the name.
    const struct {
        const char16_t* Name;
        F Type;
    } plain[] = {
        {u"wdMiniHeading", F::ftMiniHeading},   {u"wdLanguageLabel", F::ftLanguageLabel},
        {u"wdPartOfSpeech", F::ftPartOfSpeech}, {u"wdExampleRef", F::ftExampleReference},
        {u"wdPhonetic", F::ftPhoneticForm},     {u"wdScientific", F::ftScientific},
        {u"wdBorrowedWord", F::ftBorrowedWord}, {u"wdEtymology", F::ftEtymology},
        {u"wdCategory", F::ftCategory},         {u"wdCategoryDescription", F::ftCategoryDescription},
    };
    for (const auto& row : plain) {
        const QString name = QString::fromUtf16(row.Name);
        AddFontStyle(name, LingStyleDisplayName(name), row.Type, nullptr);
    }
    // These are looked up for the vernacular. For glosses and encyclopedic information they are
    // the general styles, and AddLanguageStyles adds one for each language beside them.
    AddFontStyle(u"wdExample"_s, u"WD Example"_s, F::ftExample, vern);
    AddFontStyle(u"wdEncycInfo"_s, u"WD Encyc Info"_s, F::ftEncycInfo, vern);
    AddFontStyle(u"wdGloss"_s, u"WD Gloss"_s, F::ftGloss, vern);
    // The last argument asks for a subscript style as well, for text that can contain lowered
    // index numbers.
    AddFontStyle(u"wdMorph"_s, u"WD Morphology"_s, F::ftMorph, vern, {}, true);
    AddFontStyle(u"wdMainCrossRef"_s, u"WD Main Cross Ref"_s, F::ftMainEntryCrossRef, vern, {}, true);
    AddFontStyle(u"wdCrossRef"_s, u"WD Cross Ref"_s, F::ftCrossRef, vern, {}, true);
    AddFixedStyle(u"wdSpAfterEntryName"_s, u"WD Space After Entry Name"_s, u"Times New Roman"_s, 9, 0);
    AddFixedStyle(u"wdTitleLetter"_s, u"WD Title Letter"_s, entryFont, 9, sfBold);
    AddFixedStyle(u"wdTitleMenuItem"_s, u"WD Title Menu Item"_s, u"Verdana"_s, 8, sfBold);
    AddFixedStyle(u"wdSenseNumber"_s, u"WD Sense Number"_s, u"Times New Roman"_s, 9, sfBold);
    AddFixedStyle(u"wdPunctuation"_s, u"WD Punctuation"_s, u"Times New Roman"_s, 10, 0);
    AddFixedStyle(u"wdHomonymIndex"_s, u"WD Homonym Index"_s, u"Arial"_s, 7, 0, true);
    AddTaggedStyles();
    AddLanguageStyles();
    // Comes last, when both lists are complete. A style added after this point could use a font or
    // colour that is not in the tables.
    if (UsesDocumentTables())
        BuildFontAndColorTables();
}

// Writes paragraph rules first, then character rules, each in the order in which BuildStyles added
// them. Without a dictionary or settings both parts are empty and only the fixed rules remain.
void TWdMultipleEntryDocumentWriter::WriteStyleSheet(QStringList& lines, TWdDisplayMode displayMode) {
    BuildStyles(displayMode);
    lines << u"/* -- Stylesheet for web pages created by Glossmere -- */"_s << QString()
          << u"/* ---------- PARAGRAPHS ----------- */"_s;
    for (int i = 0; i < FParagraphStyles.Count(); ++i)
        lines << u"  "_s + FParagraphStyles.Items(i)->HTMLStyleDefinition();
    lines << QString() << u"/* ---------- SPANS ----------- */"_s;
    for (int i = 0; i < FCharacterStyles.Count(); ++i)
        lines << u"  "_s + FCharacterStyles.Items(i)->HTMLStyleDefinition();
    // The link rules have equal weight in CSS, so the later one wins. The hover rule must stay
    // last, or the underline would not appear on a link that is also unvisited, visited or active.
    lines << u"  span.wdHighlight {background-color: #FFFFFF00}"_s << QString()
          << u"/* ---------- LINKS ----------- */"_s << u"  a:link   {text-decoration: none;}"_s
          << u"  a:visited{text-decoration: none;}"_s << u"  a:active {text-decoration: none;}"_s
          << u"  a:hover  {text-decoration: underline;}"_s << QString()
          << u"/* ---------- HIGHLIGHTING ----------- */"_s
          << u".fragment { background-color:#CCCCFF;color:black;}"_s << QString()
          << u"/* ---------- TITLE PAGE ----------- */"_s << u"  body.wdTitlePage {background-color:white;}"_s
          << u"  p.wdTitleMain {margin:0cm;margin-bottom:0.1cm;font-family:Verdana,Arial,sans-serif;"
             u"font-size:16pt;font-weight:bold;}"_s
          << u"  table.wdTitleTable {border-collapse:collapse;border:1px solid silver;}"_s
          << u"  td.wdTitleLetterCell {width:1%;text-align:center;background-color: #EEEEEE;cursor:pointer;"
             u"cursor:hand;border:1px solid silver;}"_s
          << u"  td.wdTitleLetterCellHover {width:1%;text-align:center;background-color: #CCCCFF;"
             u"cursor:pointer;cursor:hand;border:1px solid silver;}"_s
          << u"  td.wdTitleLetterCellUnused {width:1%;text-align:center;background-color: #FFFFFF;;"
             u"border:1px solid silver;}"_s
          << u"  td.wdTitleMenuCell {text-align:center;background-color: #EEEEEE;cursor:pointer;cursor:hand;"
             u"border:1px solid silver;}"_s
          << u"  td.wdTitleMenuCellHover {text-align:center;background-color: #CCCCFF;cursor:pointer;"
             u"cursor:hand;border:1px solid silver;}"_s
          << QString();
}
