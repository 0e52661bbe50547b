// The field writers of the single-entry page.
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictLangTextListU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictLinkActionsU.h"
#include "render/dictSingleEntryDocumentWriterU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace WdHtml;

namespace {
// The prefix and the letters kept from the tag go through CssClassName together, so a style rule
// matches only if its class name is built the same way. Custom fields and notes use this to give
// each tag its own style.
QString TaggedClass(const QString& prefix, const QString& tag) {
    return CssClassName(prefix + TWdLexiconConfig::GetAlphaOnlyTag(tag));
}

// Looks at the last character and, if that is a closing quote or bracket, at the one before it.
// `He left."` counts as ended, because the full stop stands before the quote; `(see below)` does
// not. One closer at most is looked through, so `left.")` gives false. Surrounding spaces are
// ignored, and empty or blank text gives false.
bool EndsInSentencePunctuation(const QString& text) {
    static const QString punctuation = u".,;:!?\u2026\u3002"_s;
    static const QString closers = u"'\"\u2019\u201D\u00BB\u203A)]}"_s;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (punctuation.contains(trimmed.back()))
        return true;
    // The size test must come first: a lone ")" has no character before it, and the index would be
    // -1.
    return trimmed.size() >= 2 && closers.contains(trimmed.back()) &&
           punctuation.contains(trimmed[trimmed.size() - 2]);
}
} // namespace

// Dispatches on FieldType() and casts without a check, so a field must report the type that
// matches its real class. Bibliography, literal meaning and restrictions differ only in their
// label and share WriteLabelledText. A type without a case here adds nothing to the page.
void TWdSingleEntryDocumentWriter::WriteField(TWdWriterInfo& info, const TWdFieldObject& field) {
    using T = TWdFieldType;
    switch (field.FieldType()) {
    case T::wdBorrowedWord:
        WriteBorrowedWord(info, static_cast<const TWdBorrowedWord&>(field));
        break;
    case T::wdBibliography:
        WriteLabelledText(info, static_cast<const TWdMultiformField&>(field), Translate("Read:"));
        break;
    case T::wdCategory:
        WriteCategories(info, static_cast<const TWdSemanticDomains&>(field));
        break;
    case T::wdCrossRef:
        WriteCrossRefs(info, static_cast<const TWdCrossRefs&>(field));
        break;
    case T::wdCustomField:
        WriteCustomField(info, static_cast<const TWdCustomField&>(field));
        break;
    case T::wdEncycInfo:
        WriteEncycInfo(info, static_cast<const TWdEncycInfo&>(field));
        break;
    case T::wdEtymology:
        WriteEtymology(info, static_cast<const TLingEtymologyList&>(field));
        break;
    // Examples, pictures, morphology and subentries are written only if the page's display items
    // contain their type. Phonetic forms depend on a lexicon setting instead, and the remaining
    // types have no switch at this level.
    case T::wdExample:
        if (info.DisplayItems.Contains(T::wdExample))
            WriteExamples(info, static_cast<const TWdExamples&>(field));
        break;
    case T::wdFileField:
        WriteFiles(info, static_cast<const TWdFilesField&>(field));
        break;
    case T::wdImage:
        if (info.DisplayItems.Contains(T::wdImage))
            WritePictures(info, static_cast<const TWdPictureFields&>(field));
        break;
    case T::wdLexFunction:
        WriteLexicalFunctions(info, static_cast<const TWdLexicalFunctions&>(field));
        break;
    case T::wdLiteralMeaning:
        WriteLabelledText(info, static_cast<const TWdMultiformField&>(field), Translate("Lit:"));
        break;
    case T::wdMainCrossRef:
        WriteMainCrossRefs(info, static_cast<const TWdMainCrossRefs&>(field));
        break;
    case T::wdMorphology:
        if (info.DisplayItems.Contains(T::wdMorphology))
            WriteMorphology(info, static_cast<const TWdMorphologyInfo&>(field));
        break;
    case T::wdNotes:
        WriteNotes(info, static_cast<const TWdNote&>(field));
        break;
    case T::wdParadigm:
        WriteParadigms(info, static_cast<const TWdParadigms&>(field));
        break;
    case T::wdPartOfSpeech:
        WritePartOfSpeech(info, static_cast<const TWdPartOfSpeech&>(field).FirstText());
        break;
    case T::wdPhoneticForm:
        if (Dictionary()->Settings().IsPhoneticFormDisplayed())
            WritePhoneticForms(info, static_cast<const TWdPhoneticForms&>(field));
        break;
    case T::wdRestrictions:
        WriteLabelledText(info, static_cast<const TWdMultiformField&>(field), Translate("Restrict:"));
        break;
    case T::wdScientificName:
        WriteScientificNames(info, static_cast<const TWdScientificNames&>(field));
        break;
    case T::wdSubEntry:
        // A subentry field is written here only inside a sense; without a parent sense it is
        // skipped even when subentries are displayed.
        if (info.ParentSense && info.DisplayItems.Contains(T::wdSubEntry))
            WriteSubEntry(info, static_cast<const TWdSubEntry&>(field));
        break;
    case T::wdUsage:
        WriteUsage(info, static_cast<const TWdUsage&>(field));
        break;
    case T::wdVariant:
        WriteVariants(info, static_cast<const TWdVariants&>(field));
        break;
    default:
        break;
    }
}

// Handles two shapes of reference. "first : second" is shown as two words joined by an arrow and
// linked to a combined target; anything else is one word. Trailing numbers are taken off the shown
// text but stay in the link target, so "bank2" shows "bank", links to "bank2" and is followed by a
// small 2. `target` is used for the single word alone; the arrow form is registered by its text.
QString TWdSingleEntryDocumentWriter::ReferenceLink(TWdWriterInfo& info, const QString& rawWord,
                                                    const QString& className, bool linking,
                                                    TWdEntry* target) {
    const QString word = RemoveFormattingCode(rawWord, u"hm"_s);
    const bool rtl = VernacularRtl();
    const qsizetype colon = word.indexOf(u" : "_s);
    QString first;
    QString arrowForm;
    if (colon >= 0) {
        first = word.left(colon).trimmed();
        // The separator is three characters long, so the second part starts at colon + 3. In "run
        // : run up" the separator is found at 3, and the second part, read from 6, is "run up".
        const QString second = word.mid(colon + 3).trimmed();
        arrowForm = StartSpan(className, rtl) + EscapeText(WithoutTrailingNumber(first)) + u' ' +
                    ArrowSymbol() + u' ' + EscapeText(WithoutTrailingNumber(second)) + EndSpan();
        if (!linking || !info.Links)
            return arrowForm;
        // The link text keeps any trailing numbers that the shown arrow form drops, as in
        // "run#SUBENTRY#run up". The target has to be in the list before StartLink is called,
        // because StartLink gets nothing but the list to make its href from.
        info.Links->Add(first + u"#SUBENTRY#"_s + second);
        return StartLink(*info.Links) + arrowForm + EndLink();
    }
    const QString shown = WithoutTrailingDigits(word);
    if (!linking || !info.Links)
        return WriteDirectedSpan(className, rtl, shown);
    info.Links->Add(word, target);
    QString out = StartLink(*info.Links) + WriteDirectedSpan(className, rtl, shown) + EndLink();
    // The number is added after EndLink, so it stays outside the clickable word, and its class is
    // the word's class with "Sub" appended. Words without a trailing number, or with 0, get no
    // subscript.
    if (const int homonym = TrailingNumber(word); homonym > 0)
        out += StartSubscript() + WriteSpan(className + u"Sub"_s, QString::number(homonym)) + EndSubscript();
    return out;
}

void TWdSingleEntryDocumentWriter::WriteBorrowedWord(TWdWriterInfo& info, const TWdBorrowedWord& field) {
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    const QString label = FieldLabel(TWdFormatType::ftBorrowedWord, {}, u"From:"_s);
    QString line = label.isEmpty() ? QString() : LabelSpan(label + u' ');
    info.Add(line + WriteSpan(u"lex_BorrowedWord"_s, field.Text()) + EndParagraph());
}

// Expects the caller to have opened a paragraph and written the label, and closes that paragraph
// on both paths, so callers must not close it again. A single text is written whether or not its
// writing system is shown; with several, a text whose writing system is neither shown nor passed
// as `vernacularFirst` is left out.
void TWdSingleEntryDocumentWriter::WriteTextsByLanguage(TWdWriterInfo& info, const TWdMultiformField& field,
                                                        const TClassFor& classFor,
                                                        const TWdWritingSystem* vernacularFirst) {
    if (field.Count() == 1) {
        const TWdMultiformFieldItem* item = field.Items(0);
        // Without a writing system the text takes the first gloss language's style, or the plain gloss
        // style in a lexicon that has no gloss language.
        const TWdWritingSystem* ws =
            item->FLang ? item->FLang : Dictionary()->Settings().WritingSystems().GetFirstGlossLanguage();
        info.Add(u' ' + WriteDirectedSpan(classFor(ws), IsRightToLeft(ws), item->FText) + EndParagraph());
        return;
    }
    // Closes the label's paragraph before the texts open their own, 0.3 cm further in. A field
    // without items also comes through here, which leaves the label standing alone in a closed
    // paragraph.
    info.Add(EndParagraph());
    const auto writeLine = [&](const TWdWritingSystem* ws) {
        const QString text = field.Texts(ws);
        if (!text.isEmpty())
            info.Add(StartIndentedParagraph(info.LeftMargin() + 0.3, 0) + u' ' +
                     WriteDirectedSpan(classFor(ws), IsRightToLeft(ws), text) + EndParagraph());
    };
    if (vernacularFirst)
        writeLine(vernacularFirst);
    for (TWdWritingSystem* ws : ShownWritingSystems(false))
        writeLine(ws);
}

// Opens the paragraph and leaves it open on purpose: WriteTextsByLanguage continues on the label's
// line or ends it, depending on how many texts there are.
void TWdSingleEntryDocumentWriter::WriteLabelledText(TWdWriterInfo& info, const TWdMultiformField& field,
                                                     const QString& label) {
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    if (!label.isEmpty())
        info.Add(LabelSpan(label));
    WriteTextsByLanguage(info, field, [](const TWdWritingSystem* ws) { return GlossClass(ws); });
}

void TWdSingleEntryDocumentWriter::WriteCategories(TWdWriterInfo& info, const TWdSemanticDomains& field) {
    // Items may have no category. This first pass looks for one that has, so that a field with
    // none returns before the label is written.
    bool any = false;
    for (int i = 0; i < field.Count() && !any; ++i)
        any = field.Items(i)->Category() != nullptr;
    if (!any)
        return;
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    const QString label = FieldLabel(TWdFormatType::ftCategory, {}, u"Category:"_s);
    if (!label.isEmpty())
        info.Add(LabelSpan(label));
    QString line;
    bool first = true;
    for (int i = 0; i < field.Count(); ++i) {
        TWdCategory* category = field.Items(i)->Category();
        if (!category)
            continue;
        // The comma depends on `first`, not on the index, because items without a category are
        // skipped. With the items null, A, B the index test would put a comma before A; this gives
        // "A, B".
        if (!first)
            line += StartSpan(u"lex_Category"_s) + u',' + HardSpaces(1) + u' ' + EndSpan();
        first = false;
        const QString name = category->IndexAndDisplayName(InterfaceLanguage());
        if (info.Links) {
            // The category object goes into the list together with its name, so the link carries
            // the object itself and not just the text, which changes with the interface language.
            info.Links->Add(name, category);
            line += StartLink(*info.Links) + WriteSpan(u"lex_Category"_s, name) + EndLink();
        } else {
            line += WriteSpan(u"lex_Category"_s, name);
        }
    }
    info.Add(line + EndParagraph());
    info.Add(QString());
}

// Chooses between two layouts. If no reference has a gloss, they run on one line after the label,
// separated by commas. One gloss anywhere in the field is enough to turn the whole field into a
// table, with the words in the first column and their glosses beside them.
void TWdSingleEntryDocumentWriter::WriteCrossRefs(TWdWriterInfo& info, const TWdCrossRefs& field) {
    bool hasGloss = false;
    for (int i = 0; i < field.Count() && !hasGloss; ++i)
        hasGloss = field.Items(i)->Gloss().HasText();
    const QString label = FieldLabel(TWdFormatType::ftCrossRef, {}, u"See:"_s);
    const bool linking = IsLinking(info, TWdFormatType::ftCrossRef, {});
    const QString cls = u"lex_CrossRef"_s;
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    if (!hasGloss) {
        if (!label.isEmpty())
            info.Add(LabelSpan(label));
        QString line;
        for (int i = 0; i < field.Count(); ++i) {
            if (i > 0)
                line += WriteSpan(cls, u", "_s);
            // Without glosses the references always link.
            line += ReferenceLink(info, field.Items(i)->Text(), cls, true, field.Items(i)->Link());
        }
        info.Add(line + EndParagraph());
        info.Add(QString());
        return;
    }
    // The paragraph is closed even without a label, so the table never sits in an open paragraph.
    info.Add((label.isEmpty() ? QString() : LabelSpan(label)) + EndParagraph());
    info.Add(u"<table cellspacing=\"0\" cellpadding=\"0\" style='margin-left:"_s +
             FormatCentimetres(info.LeftMargin() + 0.3) + u"cm'>"_s);
    const std::vector<TWdWritingSystem*> glossSystems = ShownWritingSystems(true);
    // One height is used for the whole table: the tallest reference or gloss in any row, and at
    // least 10. PaddingCell centres each text against it, so smaller and larger fonts line up.
    // With texts 14 and 20 high, rowHeight is 20 and the smaller one is moved down to the middle.
    int rowHeight = 10;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdRelation* relation = field.Items(i);
        rowHeight =
            std::max(rowHeight, TextHeight(TWdFormatType::ftCrossRef, Vernacular(), relation->Text()));
        for (TWdWritingSystem* ws : glossSystems)
            if (relation->Gloss().HasLanguage(ws))
                rowHeight =
                    std::max(rowHeight, TextHeight(TWdFormatType::ftGloss, ws, relation->Gloss().Texts(ws)));
    }
    for (int i = 0; i < field.Count(); ++i) {
        const TWdRelation* relation = field.Items(i);
        info.Add(u" <tr margin-top=0cm>"_s);
        QString cell =
            u"   "_s +
            PaddingCell(rowHeight, TextHeight(TWdFormatType::ftCrossRef, Vernacular(), relation->Text())) +
            ReferenceLink(info, relation->Text(), cls, linking, relation->Link());
        // A reference marked KeepWithNext takes its successor into the same cell. Advancing `i`
        // here stops the outer loop from writing the merged items again, and `relation` ends on
        // the last of the group, whose glosses fill the row. For A and B marked, then C and D, the
        // first row is "A, B, C" with the glosses of C, and the second is D. The bound covers a
        // mark on the field's last item.
        while (relation->KeepWithNext() && i + 1 < field.Count()) {
            relation = field.Items(++i);
            cell += WriteSpan(cls, u","_s + HardSpaces(1)) +
                    ReferenceLink(info, relation->Text(), cls, linking, relation->Link());
        }
        info.Add(cell + HardSpaces(4) + u"</td>"_s);
        // The glosses that have text are collected first, so that the loop below knows which is
        // the last. Four hard spaces follow each gloss but the last, and a writing system without
        // text takes no cell.
        std::vector<TWdWritingSystem*> withGloss;
        for (TWdWritingSystem* ws : glossSystems)
            if (!relation->Gloss().Texts(ws).isEmpty())
                withGloss.push_back(ws);
        for (size_t k = 0; k < withGloss.size(); ++k) {
            TWdWritingSystem* ws = withGloss[k];
            const QString gloss = relation->Gloss().Texts(ws);
            info.Add(u"  "_s + PaddingCell(rowHeight, TextHeight(TWdFormatType::ftGloss, ws, gloss)) +
                     WriteDirectedSpan(GlossClass(ws), IsRightToLeft(ws),
                                       gloss + (k + 1 < withGloss.size() ? HardSpaces(4) : QString())) +
                     u"</td>"_s);
        }
        info.Add(u" </tr>"_s);
    }
    info.Add(u"</table>"_s);
    info.Add(QString());
}

// Writes nothing if the field has no text, or if its tag has no setting or a disabled one. The
// label comes from the tag's format; without a format the setting's caption is used. A format with
// an empty label therefore hides the label and does not fall back to the caption.
void TWdSingleEntryDocumentWriter::WriteCustomField(TWdWriterInfo& info, const TWdCustomField& field) {
    const TWdCustomFieldSetting* setting = Dictionary()->Settings().CustomFieldSettings().Find(field.Tag());
    if (!field.HasText() || !setting || !setting->Enabled())
        return;
    const TWdFieldFormat* format =
        Dictionary()->Settings().Formats().GetFieldFormat(TWdFormatType::ftCustomField, field.Tag());
    const QString label = format ? format->GetLabel(TWdFormatViewType::fvtSingle, InterfaceLanguage())
                                 : setting->GetCaption(InterfaceLanguage());
    const TWdWritingSystem* vern = Vernacular();
    // In a field that is not multilingual, all text takes the class made from the field's tag. In
    // a multilingual one that class is kept for the vernacular, and other languages are styled
    // like glosses. The lambda holds references to locals, so it must not outlive this call.
    auto classFor = [&](const TWdWritingSystem* ws) {
        return !setting->IsMultiLingual() || ws == vern ? TaggedClass(u"lex_CustomField_"_s, field.Tag())
                                                        : GlossClass(ws);
    };
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    if (!label.isEmpty())
        info.Add(LabelSpan(label));
    WriteTextsByLanguage(info, field, classFor);
}

// Each shown writing system with text gets a paragraph of its own, without a label. The first
// stands 0.3 cm below what comes before, the later ones 0.05 cm, so that the translations read as
// one block.
void TWdSingleEntryDocumentWriter::WriteEncycInfo(TWdWriterInfo& info, const TWdEncycInfo& field) {
    double top = 0.3;
    for (TWdWritingSystem* ws : ShownWritingSystems(false)) {
        QString text = field.Texts(ws);
        if (text.isEmpty())
            continue;
        // Left-to-right text that does not end a sentence gets a full stop: "A small bird" becomes
        // "A small bird.", while "Is it a bird?" is left alone. The test runs on the text without
        // formatting, since a code at the end would hide the punctuation, but the stop is added to
        // the formatted text.
        if (!IsRightToLeft(ws) && !EndsInSentencePunctuation(RemoveFormatting(text)))
            text += u'.';
        const QString cls =
            ws == Vernacular() ? u"lex_EncycInfo"_s : u"lex_EncycInfo"_s + LanguageClassSuffix(ws);
        info.Add(StartIndentedParagraph(info.LeftMargin(), top));
        info.Add(u' ' + WriteDirectedSpan(cls, IsRightToLeft(ws), text));
        info.Add(EndParagraph());
        top = 0.05;
    }
}

void TWdSingleEntryDocumentWriter::WriteEtymology(TWdWriterInfo& info, const TLingEtymologyList& field) {
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    const QString label = FieldLabel(TWdFormatType::ftEtymology, {}, u"Etym:"_s);
    if (!label.isEmpty())
        info.Add(StartSpan(u"lex_Label"_s) + EscapeText(label) + u' ' + EndSpan());
    // A single etymology stays in the label's paragraph. Several close that paragraph first and
    // take one each, indented 0.2 cm. Either way the loop ends one paragraph per item, so the
    // number of opened and closed paragraphs must be kept equal when this is changed.
    const bool several = field.Count() > 1;
    if (several)
        info.Add(EndParagraph());
    for (int i = 0; i < field.Count(); ++i) {
        const TLingEtymology* etymology = field.Items(i);
        QString line = several ? StartIndentedParagraph(info.LeftMargin() + 0.2, 0) : QString();
        line += WriteSpan(u"lex_Etymology"_s, etymology->Form());
        for (TWdWritingSystem* ws : ShownWritingSystems(false)) {
            const QString gloss = etymology->Gloss().Texts(ws);
            if (gloss.isEmpty())
                continue;
            const QString cls = GlossClass(ws);
            // The quotation marks stand in spans of their own without a direction, outside the
            // directed span of the gloss, but take the same class so that their font matches it.
            line += HardSpaces(1) + u' ' + StartSpan(cls) + OpenSingleQuote() + EndSpan() +
                    WriteDirectedSpan(cls, IsRightToLeft(ws), gloss) + StartSpan(cls) + CloseSingleQuote() +
                    EndSpan();
        }
        info.Add(line + EndParagraph());
    }
    // With no etymologies the loop never closes the label's paragraph, so it is closed here.
    if (field.Count() == 0)
        info.Add(EndParagraph());
}

// Writes each example as a block: the text with its sound icon, then the translations in shown
// languages, then the source reference. An example for which HasText() is false is skipped as a
// whole, including its sound and reference.
void TWdSingleEntryDocumentWriter::WriteExamples(TWdWriterInfo& info, const TWdExamples& field) {
    const TWdLexiconConfig& settings = Dictionary()->Settings();
    for (int i = 0; i < field.Count(); ++i) {
        const TWdExample* example = field.Items(i);
        if (!example->HasText())
            continue;
        QString line = StartIndentedParagraph(info.LeftMargin(), info.LeftIndent > 0 ? 0.2 : 0.4);
        // Extra indent for the lines below an example that starts with a sound icon. With the
        // icon, translations stand at the left margin plus 0.7 cm and the reference at plus 1.2;
        // without it, at plus 0.3 and 0.8.
        double further = 0;
        const QString sound = PlayableSoundFile(example->Sound());
        if (!sound.isEmpty() && info.Links) {
            // The "#SOUND#" prefix sets a sound file apart from the words and entries in the same
            // link list. Without a link list the icon is left out altogether, since a click on it
            // would have no target.
            info.Links->Add(u"#SOUND#"_s + sound);
            line += StartLink(*info.Links) + u"<img border=\"0\" src=\""_s + SoundIconUrl() + u"\" />"_s +
                    EndLink();
            further = 0.4;
        }
        info.Add(line + u' ' + WriteDirectedSpan(u"lex_Example"_s, VernacularRtl(), example->Text()) +
                 EndParagraph());
        for (int t = 0; t < example->Translations().Count(); ++t) {
            const TWdLangText* translation = example->Translations().Items(t);
            if (translation->FText.isEmpty() || !IsLanguageShown(translation->FLang))
                continue;
            info.Add(StartIndentedParagraph(info.LeftMargin() + further + 0.3, 0) + u' ' +
                     WriteDirectedSpan(GlossClass(translation->FLang), IsRightToLeft(translation->FLang),
                                       ExampleGlossQuotes(translation->FText)) +
                     EndParagraph());
        }
        // A reference is shown only if the setting allows it and there is example text or a
        // translation for it to belong to.
        if (settings.IsExampleRefDisplayed() && !example->Reference().isEmpty() &&
            (!example->Text().isEmpty() || example->Translations().HasText()))
            info.Add(StartIndentedParagraph(info.LeftMargin() + 0.8 + further, 0) +
                     WriteSpan(u"lex_ExampleReference"_s, ExampleRefBrackets(example->Reference())) +
                     EndParagraph());
        info.Add(QString());
    }
}

// Lays the files out as a table, one row each, with the image in the first cell and the captions
// in the second. These links carry the file's URL in the href itself, so they do not use the
// page's link list and are written even when there is none.
void TWdSingleEntryDocumentWriter::WriteFiles(TWdWriterInfo& info, const TWdFilesField& field) {
    if (field.Count() == 0)
        return;
    const QString dbPath = Dictionary()->DatabasePath();
    info.Add(u"<table cellspacing=\"0\" cellpadding=\"0\" style='margin-top:0.4cm;margin-left:"_s +
             FormatCentimetres(info.LeftMargin()) + u"cm'>"_s);
    const TWdWritingSystem* vern = Vernacular();
    for (int i = 0; i < field.Count(); ++i) {
        const TWdFileField* file = field.Items(i);
        // This opening tag is used twice, around the image and around the vernacular caption, and
        // each use needs its own EndLink. Captions in the loop over the shown writing systems are
        // plain text.
        const QString link =
            u"<a href=\""_s + EscapeAttribute(FileUrl(file->GetFullFilename(dbPath))) + u"\">"_s;
        info.Add(u" <tr margin-top=0cm>"_s);
        info.Add(u"  <td valign=\"top\" style='padding:2pt 1pt 0pt 1pt'>"_s + link +
                 u"<img border=\"0\" src=\""_s +
                 EscapeAttribute(FileUrl(file->GetFullImageFilename(dbPath))) + u"\" />"_s + EndLink() +
                 u"</td>"_s);
        info.Add(u"  <td>"_s);
        const QString vernCaption = file->Captions().Texts(vern);
        if (!vernCaption.isEmpty())
            info.Add(StartIndentedParagraph(0.2, 0) + link +
                     WriteDirectedSpan(u"lex_MainEntryCrossRef"_s, VernacularRtl(), vernCaption) + EndLink() +
                     EndParagraph());
        for (TWdWritingSystem* ws : ShownWritingSystems(false)) {
            const QString caption = file->Captions().Texts(ws);
            if (!caption.isEmpty())
                info.Add(StartIndentedParagraph(0.2, 0) +
                         WriteDirectedSpan(GlossClass(ws), IsRightToLeft(ws), caption) + EndParagraph());
        }
        info.Add(u" </td>"_s);
        info.Add(u" </tr>"_s);
    }
    info.Add(u"</table>"_s);
}

// Places all pictures side by side in one table row. A file that does not exist is skipped, but
// its part of the width is not given to the others, because `share` is worked out from the full
// count.
void TWdSingleEntryDocumentWriter::WritePictures(TWdWriterInfo& info, const TWdPictureFields& field) {
    if (field.Count() == 0)
        return;
    const QString dbPath = Dictionary()->DatabasePath();
    info.Add(StartIndentedParagraph(info.LeftIndent, 0.4) + EndParagraph());
    info.Add(u"<table cellspacing=\"0\" cellpadding=\"4\" style='margin-left:8pt'>"_s);
    info.Add(u" <tr margin-top=0cm>"_s);
    // The view's width less 70 is divided evenly among the pictures: 670 wide with three pictures
    // gives (670 - 70) / 3 = 200 each. The early return for an empty field also keeps this from
    // dividing by zero. Without writer settings the share is 0, which selects the fixed limit
    // below.
    const int share = Settings() ? (Settings()->ControlWidth() - 70) / field.Count() : 0;
    for (int i = 0; i < field.Count(); ++i) {
        TWdPictureField* picture = field.Items(i);
        QString file = picture->ConvertImageIfNecessary(FTempFolder, dbPath);
        // An empty result from the conversion means that the picture's own file is used.
        if (file.isEmpty())
            file = picture->GetFullImagePath(dbPath);
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        // ReadPictureSize takes no argument, so PicFilename must be set before the call;
        // PicWidthPixels is then read for this picture. Both are members that the next picture
        // overwrites.
        PicFilename = file;
        ReadPictureSize();
        // A view too narrow to share (or not measured yet) shows pictures at their own width, at most 250.
        int width = share >= 1 ? std::min(share, 250) : 250;
        // Pictures are scaled down but never up. With a share of 200, a picture 800 wide is shown
        // at 200 and one 120 wide at 120.
        if (PicWidthPixels > 0 && PicWidthPixels < width)
            width = PicWidthPixels;
        QString cell = u"  <td>"_s;
        if (info.Links) {
            info.Links->Add(u"#IMAGE#"_s + file);
            cell += StartLink(*info.Links);
        }
        cell += u"<img border=\"0\" src=\""_s + EscapeAttribute(FileUrl(file)) + u'"';
        // When the width could not be read, no width attribute is written and the browser takes
        // the size from the image itself.
        if (PicWidthPixels > 0)
            cell += u" width=\""_s + QString::number(width) + u'"';
        cell += u'>';
        if (info.Links)
            cell += EndLink();
        info.Add(cell + u"</td>"_s);
    }
    info.Add(u" </tr>"_s);
    info.Add(u"</table>"_s);
    info.Add(QString());
}

// Writes the subentry's name and sound as a small table, then its other name forms, then its body
// by way of WriteEntryBody. A field that has no entry behind it writes nothing.
void TWdSingleEntryDocumentWriter::WriteSubEntry(TWdWriterInfo& info, const TWdSubEntry& field) {
    TWdEntry* entry = field.Entry();
    if (!entry)
        return;
    info.Add(StartIndentedParagraph(info.LeftIndent + 0.3, 0.5));
    info.Add(u"<table cellspacing=\"0\" cellpadding=\"0\" style='margin-left:"_s +
             FormatCentimetres(info.LeftMargin()) + u"cm'>"_s);
    info.Add(u"<tr>"_s);
    QString nameCell = u" <td>"_s;
    // The span is put together by hand, so the name must be escaped here. Formatting is removed
    // before escaping, while the link below is registered with the name as stored, together with
    // the entry itself.
    const QString name = EscapeText(RemoveFormatting(entry->Name()));
    const QString span = StartSpan(u"lex_SubEntryName"_s, VernacularRtl()) + name + EndSpan();
    if (info.Links) {
        info.Links->Add(entry->Name(), entry);
        nameCell += StartLink(*info.Links) + span + EndLink();
    } else {
        nameCell += span;
    }
    info.Add(nameCell + u"</td>"_s);
    info.Add(SoundCell(info, entry->SoundFileName(), u"<td valign=bottom>&nbsp;&nbsp;"_s, u"&nbsp;</td>"_s));
    info.Add(u"</tr></table>"_s);
    info.Add(EndParagraph());
    // The entry may have no list of further names. Each form that exists gets its own paragraph,
    // in the subentry name class of its language.
    if (const TWdEntryNames* names = entry->NamesOrNull()) {
        for (int i = 0; i < names->Count(); ++i) {
            const TWdEntryName* form = names->Items(i);
            info.Add(StartIndentedParagraph(0.2, 0) +
                     WriteDirectedSpan(u"lex_SubEntryName"_s + LanguageClassSuffix(form->Language()),
                                       IsRightToLeft(form->Language()), form->NameWithFormatting()) +
                     EndParagraph());
        }
    }
    // The same HTML list and link list are passed on, so the links of the subentry continue the
    // page's numbering. A fresh link list would make its hrefs point to the wrong targets.
    WriteEntryBody(*info.Html, info.Links, entry, 0.6);
}

// Each function is a block with its own label and is laid out on its own: a comma-separated line
// if none of its items has a gloss or sound, otherwise a table with sound, word and gloss columns.
// One field can therefore mix both layouts.
void TWdSingleEntryDocumentWriter::WriteLexicalFunctions(TWdWriterInfo& info,
                                                         const TWdLexicalFunctions& field) {
    const TWdFormats& formats = Dictionary()->Settings().Formats();
    const std::vector<TWdWritingSystem*> glossSystems = ShownWritingSystems(false);
    const QString cls = u"lex_LexFunction"_s;
    double top = 0.3;
    for (int f = 0; f < field.Count(); ++f) {
        const TWdLexicalFunction* function = field.Items(f);
        const TWdFieldFormat* format =
            formats.GetFieldFormat(TWdFormatType::ftLexicalFunction, function->Caption());
        QString label =
            format ? format->GetLabel(TWdFormatViewType::fvtSingle, InterfaceLanguage()) : QString();
        // The default caption is used both when there is no format and when the format's label is
        // empty. The colon is then added only if the text does not end in one, so "Syn" and "Syn:"
        // both appear as "Syn:".
        if (label.isEmpty())
            label = Dictionary()->Settings().GetDefaultLexFnCaption(function->Caption(), InterfaceLanguage());
        if (!label.endsWith(u':'))
            label += u':';
        // A function without a format links by default; one with a format links only if its style
        // is the entry link. The check for a link list comes first and turns linking off for pages
        // that have none.
        const bool linking =
            info.Links && (!format || format->LinkStyle() == TWdFieldLinkStyle::flsEntryLink);
        info.Add(StartIndentedParagraph(info.LeftMargin(), top));
        info.Add(LabelSpan(label));
        if (!function->HasGloss() && !function->HasSound()) {
            QString line;
            for (int i = 0; i < function->Count(); ++i) {
                if (i > 0)
                    line += WriteSpan(cls, u", "_s);
                line += ReferenceLink(info, function->SubItems(i)->Text(), cls, linking,
                                      function->SubItems(i)->Link());
            }
            info.Add(line + EndParagraph());
            // The gap before the next function depends on the layout just written: 0.1 cm after a
            // line and 0.2 cm after a table, against 0.3 cm before the first.
            top = 0.1;
            continue;
        }
        info.Add(u"<table cellspacing=\"0\" cellpadding=\"0\" style='margin-left:"_s +
                 FormatCentimetres(info.LeftMargin() + 0.3) + u"cm'>"_s);
        int rowHeight = 10;
        for (int i = 0; i < function->Count(); ++i) {
            const TWdLexicalFunctionSubItem* item = function->SubItems(i);
            rowHeight =
                std::max(rowHeight, TextHeight(TWdFormatType::ftLexicalFunction, Vernacular(), item->Text()));
            for (TWdWritingSystem* ws : glossSystems)
                if (!item->Gloss().Texts(ws).isEmpty())
                    rowHeight =
                        std::max(rowHeight, TextHeight(TWdFormatType::ftGloss, ws, item->Gloss().Texts(ws)));
        }
        for (int i = 0; i < function->Count(); ++i) {
            const TWdLexicalFunctionSubItem* item = function->SubItems(i);
            // An item may have glosses but no word. Each of its glosses then takes a row with a
            // single cell, and the sound and word cells are left out.
            if (item->Text().isEmpty()) {
                for (TWdWritingSystem* ws : glossSystems) {
                    const QString gloss = item->Gloss().Texts(ws);
                    if (!gloss.isEmpty())
                        info.Add(u"  <tr><td>"_s +
                                 WriteDirectedSpan(GlossClass(ws), IsRightToLeft(ws), gloss) +
                                 u"</td></tr>"_s);
                }
                continue;
            }
            info.Add(u" <tr>"_s);
            info.Add(SoundCell(info, item->Sound(), u"  <td>"_s, u"&nbsp;</td>"_s));
            QString cell = u"  "_s +
                           PaddingCell(rowHeight, TextHeight(TWdFormatType::ftLexicalFunction, Vernacular(),
                                                             item->Text())) +
                           ReferenceLink(info, item->Text(), cls, linking, item->Link());
            // Items marked KeepWithNext share one cell, and `i` moves along with them so that they
            // are not written twice. Afterwards `item` is the last of the group, and the gloss
            // cells below are taken from it, while the sound cell before this came from the first.
            while (item->KeepWithNext() && i + 1 < function->Count()) {
                item = function->SubItems(++i);
                cell +=
                    WriteSpan(cls, u", "_s) + ReferenceLink(info, item->Text(), cls, linking, item->Link());
            }
            info.Add(cell + HardSpaces(4) + u"</td>"_s);
            for (TWdWritingSystem* ws : glossSystems) {
                const QString gloss = item->Gloss().Texts(ws);
                if (gloss.isEmpty())
                    continue;
                info.Add(u"  "_s + PaddingCell(rowHeight, TextHeight(TWdFormatType::ftGloss, ws, gloss)) +
                         StartSpan(GlossClass(ws), IsRightToLeft(ws)) + FormatText(gloss) + HardSpaces(4) +
                         EndSpan() + u"</td>"_s);
            }
            info.Add(u" </tr>"_s);
        }
        info.Add(u"</table>"_s);
        info.Add(EndParagraph());
        info.Add(QString());
        top = 0.2;
    }
}

void TWdSingleEntryDocumentWriter::WriteMainCrossRefs(TWdWriterInfo& info, const TWdMainCrossRefs& field) {
    const QString label = FieldLabel(TWdFormatType::ftMainEntryCrossRef, {}, u"See main entry:"_s);
    const bool linking = IsLinking(info, TWdFormatType::ftMainEntryCrossRef, {});
    const QString cls = u"lex_MainEntryCrossRef"_s;
    // True while the fields of an entry other than the page's main one are written, as for a
    // subentry shown inside its main entry. A reference back to the page's own entry would tell
    // the reader nothing there, so the loop drops it.
    const bool insideOther = info.ParentEntry != FMainEntry;
    bool opened = false;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdRelation* relation = field.Items(i);
        if (insideOther) {
            const TWdEntry* target = relation->Link();
            // A reference without a stored link is looked up by its word, so that it can still be
            // recognised as the main entry. If the lookup finds nothing, the reference is kept.
            if (!target)
                target =
                    Dictionary()->GetEntryFromWord(RemoveFormattingCode(relation->Text(), u"hm"_s), false);
            if (target == FMainEntry)
                continue;
        }
        // The paragraph and label wait for the first reference that is really written, so a field
        // whose references are all dropped leaves no empty label behind.
        if (!opened) {
            info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3) +
                     (label.isEmpty() ? QString() : LabelSpan(label)));
            opened = true;
        }
        info.Add(ReferenceLink(info, relation->Text(), cls, linking, relation->Link()) +
                 (i + 1 < field.Count() ? WriteSpan(cls, u", "_s) : QString()));
    }
    // Only a paragraph that was opened is closed: every reference may have been left out.
    if (opened)
        info.Add(EndParagraph());
}

// Takes its label from the multiple view of the format, where the other fields here use the single
// view. The morphemes are linked one by one if the morphology link style is on and there are at
// least two; otherwise the field's text is written as a whole.
void TWdSingleEntryDocumentWriter::WriteMorphology(TWdWriterInfo& info, const TWdMorphologyInfo& field) {
    const QString label = FieldLabel(TWdFormatType::ftMorph, {}, u"Morph:"_s, TWdFormatViewType::fvtMultiple);
    const bool linking = IsLinking(info, TWdFormatType::ftMorph, {}, TWdFieldLinkStyle::flsMorphologyLink);
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    QString line = label.isEmpty() ? QString() : LabelSpan(label + u"  "_s);
    const QStringList& morphemes = field.Morphemes();
    if (linking && morphemes.size() > 1) {
        for (qsizetype i = 0; i < morphemes.size(); ++i) {
            // Each morpheme after the first is looked up with a leading hyphen, as a suffix would
            // be listed. The morphemes "walk" and "ed" give the targets "walk" and "-ed", and the
            // page shows "walk-ed" with the hyphen outside the links. IsLinking has already made
            // sure that there is a link list.
            const QString target = i == 0 ? morphemes[i] : u'-' + morphemes[i];
            info.Links->Add(target);
            line += (i > 0 ? u"-"_s : QString()) + StartLink(*info.Links) +
                    WriteSpan(u"lex_Morphology"_s, WithoutTrailingDigits(morphemes[i])) + EndLink();
        }
    } else {
        line += WriteSpan(u"lex_Morphology"_s, field.Text());
    }
    info.Add(line + EndParagraph());
    info.Add(QString());
}

// The tag decides three things: which format is looked up, the class of the text, and the label
// when there is no format. A format with an empty label gives a note without one.
void TWdSingleEntryDocumentWriter::WriteNotes(TWdWriterInfo& info, const TWdNote& field) {
    if (!field.HasText())
        return;
    const TWdFieldFormat* format =
        Dictionary()->Settings().Formats().GetFieldFormat(TWdFormatType::ftNotes, field.Tag());
    const QString label =
        format ? format->GetLabel(TWdFormatViewType::fvtSingle, InterfaceLanguage()) : field.Tag();
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.2));
    if (!label.isEmpty())
        info.Add(LabelSpan(label));
    info.Add(WriteSpan(TaggedClass(u"lex_Notes_"_s, field.Tag()), field.FirstText()) + EndParagraph());
}

// Before the definition of a sense the table is set at LeftIndent; in other states it uses
// LeftMargin(). The paragraph and the table share this value, so both must be changed together.
void TWdSingleEntryDocumentWriter::WriteParadigms(TWdWriterInfo& info, const TWdParadigms& field) {
    const double left =
        info.State == TWdWriterState::wsInSenseBeforeDef ? info.LeftIndent : info.LeftMargin();
    const TWdFormats& formats = Dictionary()->Settings().Formats();
    int rowHeight = 10;
    for (int i = 0; i < field.Count(); ++i) {
        rowHeight =
            std::max(rowHeight, TextHeight(TWdFormatType::ftCrossRef, Vernacular(), field.Items(i)->Text()));
        rowHeight =
            std::max(rowHeight, TextHeight(TWdFormatType::ftMiniHeading, nullptr, field.Items(i)->Caption()));
    }
    bool opened = false;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdParadigm* paradigm = field.Items(i);
        // Forms without text get no row. The table is opened by the first form that has text, so a
        // field in which all are empty adds nothing to the page.
        if (paradigm->Text().isEmpty())
            continue;
        const TWdFieldFormat* format = formats.GetFieldFormat(TWdFormatType::ftParadigm, paradigm->Caption());
        QString label =
            format ? format->GetLabel(TWdFormatViewType::fvtSingle, InterfaceLanguage()) : QString();
        // The paradigm's own caption stands in for a format that is missing or has no label.
        if (label.isEmpty())
            label = paradigm->Caption();
        const bool linking =
            info.Links && (!format || format->LinkStyle() == TWdFieldLinkStyle::flsEntryLink);
        if (!opened) {
            info.Add(StartIndentedParagraph(left, 0.2));
            info.Add(u"<table cellspacing=\"0\" cellpadding=\"0\" style='margin-left:"_s +
                     FormatCentimetres(left) + u"cm'>"_s);
            opened = true;
        }
        info.Add(u"<tr>"_s);
        info.Add(SoundCell(info, paradigm->Sound(), u"<td>"_s, u"&nbsp;</td>"_s));
        // A row without a label still gets a label cell with two hard spaces. Without it the form
        // would move one column to the left and no longer line up with the other rows.
        if (!label.isEmpty())
            info.Add(PaddingCell(rowHeight, TextHeight(TWdFormatType::ftMiniHeading, nullptr, label)) +
                     StartSpan(u"lex_Label"_s) + EscapeText(label) + u':' + HardSpaces(1) + EndSpan() +
                     u"</td>"_s);
        else
            info.Add(u"<td>"_s + StartSpan(u"lex_Label"_s) + HardSpaces(2) + EndSpan() + u"</td>"_s);
        QString cell =
            PaddingCell(rowHeight, TextHeight(TWdFormatType::ftCrossRef, Vernacular(), paradigm->Text()));
        if (linking) {
            // The target keeps a trailing number and the shown text drops it, so "tha2" is shown
            // as "tha" but still leads to the right homonym. The unlinked text below keeps the
            // number, as there is no link to carry it.
            info.Links->Add(paradigm->Text());
            cell += StartLink(*info.Links) +
                    WriteDirectedSpan(u"lex_MainEntryCrossRef"_s, VernacularRtl(),
                                      WithoutTrailingDigits(paradigm->Text())) +
                    EndLink();
        } else {
            cell += WriteDirectedSpan(u"lex_MainEntryCrossRef"_s, VernacularRtl(), paradigm->Text());
        }
        info.Add(cell + u"</td>"_s);
        info.Add(u"</tr>"_s);
    }
    if (opened) {
        info.Add(u"</table>"_s);
        info.Add(EndParagraph());
    }
}

void TWdSingleEntryDocumentWriter::WritePartOfSpeech(TWdWriterInfo& info, const QString& partOfSpeech) {
    // In this numbering mode of the main entry nothing is written, and
    // IsPartOfSpeechAlreadyWritten stays as it was. The mode is read from the page's entry, even
    // when the part of speech belongs to a subentry.
    if (FMainEntry &&
        FMainEntry->Senses().PartOfSpeechSenseNumberMode() == TWdPartOfSpeechSenseNumberMode::psmOneSNOnePS)
        return;
    // The margin is 0.3 cm at the left edge of the page and 0 when indented. It is kept in `info`,
    // which other writers share, and set back to 0 below so that what follows stays close to the
    // part of speech.
    info.TopMargin = info.LeftIndent > 0 ? 0 : 0.3;
    QString text = Dictionary()->Settings().FormatPartOfSpeech(partOfSpeech);
    // A closing full stop is added only if the formatted text lacks one: "n" becomes "n." and
    // "adj." stays as it is.
    if (!text.endsWith(u'.'))
        text += u'.';
    info.Add(StartIndentedParagraph(info.LeftIndent, info.TopMargin));
    info.Add(u' ' + StartSpan(u"lex_PartOfSpeech"_s) + EscapeText(text) + EndSpan() + EndParagraph());
    info.TopMargin = 0;
    info.IsPartOfSpeechAlreadyWritten = true;
}

// Each form is bracketed separately and the results are joined by spaces into one span. The
// direction comes from the phonetic setting and not from the vernacular, so a right-to-left
// language can have its pronunciation written left to right.
void TWdSingleEntryDocumentWriter::WritePhoneticForms(TWdWriterInfo& info, const TWdPhoneticForms& field) {
    QStringList forms;
    for (int i = 0; i < field.Count(); ++i)
        forms << PhoneticBrackets(field.Items(i)->FPronunciation);
    info.Add(StartIndentedParagraph(info.LeftIndent, 0.1) +
             WriteDirectedSpan(u"lex_PhoneticForm"_s,
                               Dictionary()->Settings().PhoneticBiDiMode() == Qt::RightToLeft,
                               forms.join(u' ')) +
             EndParagraph());
}

void TWdSingleEntryDocumentWriter::WriteScientificNames(TWdWriterInfo& info,
                                                        const TWdScientificNames& field) {
    const TWdFieldFormat* format =
        Dictionary()->Settings().Formats().GetFieldFormat(TWdFormatType::ftScientific);
    // Names are linked only if a format exists and asks for the web search style; without a format
    // they are plain text. The link holds a full URL, so neither the page's link list nor its
    // numbering is involved.
    const bool webLink = format && format->LinkStyle() == TWdFieldLinkStyle::flsGoogleLink;
    QString line = StartIndentedParagraph(info.LeftMargin(), 0.2);
    for (qsizetype i = 0; i < field.Names().size(); ++i) {
        const QString& name = field.Names()[i];
        if (i > 0)
            line += u", "_s;
        if (webLink) {
            QString searched = name;
            // The "syn: " mark is five characters long and is cut from the search text alone.
            // "syn: Felis catus" is searched as "Felis catus", while the page still shows the
            // mark.
            if (searched.startsWith(u"syn: "_s))
                searched = searched.mid(5);
            line += StartUrlLink(
                WebSearchUrl(RemoveFormatting(searched).trimmed()),
                Translate("Search for %s on the Web").replace(u"%s"_s, u"%20"_s + name + u"%20"_s), {});
        }
        line += WriteSpan(u"lex_ScientificName"_s, name);
        if (webLink)
            line += EndLink();
    }
    info.Add(line + EndParagraph());
}

// Vernacular text takes the class of main entry references and other languages their gloss class.
// The paragraph opened here is closed by WriteTextsByLanguage.
void TWdSingleEntryDocumentWriter::WriteUsage(TWdWriterInfo& info, const TWdUsage& field) {
    const TWdWritingSystem* vern = Vernacular();
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    info.Add(LabelSpan(Translate("Usage:")));
    WriteTextsByLanguage(
        info, field,
        [vern](const TWdWritingSystem* ws) {
            return ws == vern ? u"lex_MainEntryCrossRef"_s : GlossClass(ws);
        },
        vern);
}

// Like cross-references, variants run on one line until one of them has a comment; then the whole
// field becomes a table with the comments in columns beside the forms. A variant has no stored
// link to its entry, so its targets are registered by their text alone.
void TWdSingleEntryDocumentWriter::WriteVariants(TWdWriterInfo& info, const TWdVariants& field) {
    QString label = FieldLabel(TWdFormatType::ftVariant, {}, u"Variant:"_s);
    const bool linking = IsLinking(info, TWdFormatType::ftVariant, {});
    const QString cls = u"lex_MainEntryCrossRef"_s;
    bool hasComments = false;
    for (int i = 0; i < field.Count() && !hasComments; ++i)
        hasComments = field.Items(i)->Comments().HasText();
    info.Add(StartIndentedParagraph(info.LeftMargin(), 0.3));
    if (!hasComments) {
        QString line = label.isEmpty() ? QString() : LabelSpan(label + u"  "_s);
        for (int i = 0; i < field.Count(); ++i) {
            if (i > 0)
                line += WriteSpan(cls, u", "_s);
            line += ReferenceLink(info, field.Items(i)->VariantForm(), cls, linking);
        }
        info.Add(line + EndParagraph());
        return;
    }
    // The table layout puts a colon after the label if it has none, while the one-line layout uses
    // the label as it is, followed by two spaces.
    if (!label.isEmpty() && !label.endsWith(u':'))
        label += u':';
    info.Add((label.isEmpty() ? QString() : LabelSpan(label)) + EndParagraph());
    info.Add(u"<table cellspacing=\"0\" cellpadding=\"0\" style='margin-left:"_s +
             FormatCentimetres(info.LeftMargin() + 0.3) + u"cm'>"_s);
    const std::vector<TWdWritingSystem*> glossSystems = ShownWritingSystems(true);
    for (int i = 0; i < field.Count(); ++i) {
        const TWdVariant* variant = field.Items(i);
        info.Add(u" <tr margin-top=0cm>"_s);
        info.Add(u"  <td>"_s);
        const QString form = WithoutTrailingDigits(RemoveFormattingCode(variant->VariantForm(), u"hm"_s));
        QString line;
        if (info.Links) {
            info.Links->Add(RemoveFormattingCode(variant->VariantForm(), u"hm"_s));
            line = StartLink(*info.Links) + WriteDirectedSpan(cls, VernacularRtl(), form) + EndLink();
        } else {
            line = WriteDirectedSpan(cls, VernacularRtl(), form);
        }
        // Variants marked KeepWithNext are added to the same cell, and `i` skips them in the outer
        // loop. The row's comments come from the last variant of the group, on which `variant` now
        // rests.
        while (variant->KeepWithNext() && i + 1 < field.Count()) {
            variant = field.Items(++i);
            line += StartSpan(cls) + u',' + HardSpaces(1) + EndSpan() +
                    ReferenceLink(info, variant->VariantForm(), cls, info.Links != nullptr);
        }
        info.Add(line + HardSpaces(4) + u"</td>"_s);
        for (TWdWritingSystem* ws : glossSystems) {
            const QString comment = variant->Comments().Texts(ws);
            if (!comment.isEmpty())
                info.Add(u"  <td>"_s + StartSpan(GlossClass(ws), IsRightToLeft(ws)) + HardSpaces(4) +
                         FormatText(comment) + EndSpan() + u"</td>"_s);
        }
        info.Add(u" </tr>"_s);
    }
    info.Add(u"</table>"_s);
}
