// The field writers of the multi-entry pages and documents: each returns the text of one field, run
// into the entry's paragraph.
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMultipleEntryDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QUrl>

using namespace Qt::StringLiterals;
using T = TWdFieldType;

// Turns the fields of an entry or sense into HTML text that runs inside one paragraph. WriteFields
// walks a field list in order, WriteField picks the writer for the field type, and that writer
// returns a finished fragment, usually with its own leading space, label, separators and closing
// punctuation. An empty return means there is nothing to show and adds nothing to the paragraph.
// TWdWriterInfo travels through the calls: its Text tells a writer what stands just before it, so
// the caller must set it first, while its Links and DisplayItems steer linking and filtering.
QString TWdMultipleEntryDocumentWriter::WriteFields(TWdWriterInfo& info, const TWdFieldObjects& fields) {
    QString out;
    for (int i = 0; i < fields.Count(); ++i) {
        const TWdFieldObject* field = fields.Items(i);
        // The part of speech gets past the display filter, because WritePartOfSpeechField makes
        // its own decision from the numbering mode. Other types must be in DisplayItems.
        if (field->FieldType() != T::wdPartOfSpeech && !info.DisplayItems.Contains(field->FieldType()))
            continue;
        const QString text = WriteField(info, *field);
        // Skipping empty text keeps info.Text at the last fragment that was really written, so the
        // next writer's test for a trailing space still looks at the right place.
        if (text.isEmpty())
            continue;
        out += text;
        info.Text = text;
    }
    return out;
}

// The static_casts rely on FieldType() naming the concrete class, so a type and its class must be
// changed together. Types with no case here, such as subentries and glosses, give an empty string,
// and WriteFields drops them.
QString TWdMultipleEntryDocumentWriter::WriteField(TWdWriterInfo& info, const TWdFieldObject& field) {
    switch (field.FieldType()) {
    case T::wdBorrowedWord:
        return WriteBorrowedWord(info, static_cast<const TWdBorrowedWord&>(field).Text());
    // Passing ftNone makes FieldLabel skip the format lookup, so this label is always the
    // translated default.
    case T::wdBibliography:
        return WriteLabelledTexts(info, static_cast<const TWdMultiformField&>(field),
                                  FieldLabel(TWdFormatType::ftNone, {}, u"Read:"_s), u"wdGloss"_s);
    case T::wdCategory:
        return WriteCategories(info, static_cast<const TWdSemanticDomains&>(field));
    case T::wdCrossRef:
        return WriteCrossRefs(info, static_cast<const TWdCrossRefs&>(field));
    case T::wdCustomField:
        return WriteCustomField(info, static_cast<const TWdCustomField&>(field));
    case T::wdEncycInfo:
        return WriteEncycInfo(info, static_cast<const TWdEncycInfo&>(field));
    case T::wdEtymology:
        return WriteEtymology(info, static_cast<const TLingEtymologyList&>(field));
    case T::wdExample:
        return WriteExamples(info, static_cast<const TWdExamples&>(field));
    case T::wdImage:
        if (IsEntryExportMode(DisplayMode()))
            return BuildPicturesOutput(info, static_cast<const TWdPictureFields&>(field));
        return {};
    case T::wdLexFunction:
        return WriteLexicalFunctions(info, static_cast<const TWdLexicalFunctions&>(field));
    case T::wdLiteralMeaning:
        return WriteLabelledTexts(info, static_cast<const TWdMultiformField&>(field),
                                  FieldLabel(TWdFormatType::ftNone, {}, u"Lit:"_s), u"wdLiteralMeaning"_s);
    case T::wdMainCrossRef:
        return WriteMainCrossRefs(info, static_cast<const TWdCrossRefs&>(field));
    case T::wdMorphology:
        return WriteMorphology(info, static_cast<const TWdMorphologyInfo&>(field));
    case T::wdNotes:
        return WriteNotes(info, static_cast<const TWdNote&>(field));
    case T::wdParadigm:
        return WriteParadigms(info, static_cast<const TWdParadigms&>(field));
    case T::wdPartOfSpeech:
        return WritePartOfSpeechField(info, static_cast<const TWdPartOfSpeech&>(field).FirstText());
    case T::wdPhoneticForm:
        return WritePhoneticForms(info, static_cast<const TWdPhoneticForms&>(field));
    case T::wdRestrictions:
        return WriteLabelledTexts(info, static_cast<const TWdMultiformField&>(field),
                                  FieldLabel(TWdFormatType::ftNone, {}, u"Restrict:"_s), u"wdRestrictions"_s);
    case T::wdScientificName:
        return WriteScientificNames(info, static_cast<const TWdScientificNames&>(field));
    case T::wdUsage:
        return WriteLabelledTexts(info, static_cast<const TWdMultiformField&>(field),
                                  FieldLabel(TWdFormatType::ftNone, {}, u"Usage:"_s), u"wdGloss"_s);
    case T::wdVariant:
        return WriteVariants(info, static_cast<const TWdVariants&>(field));
    default:
        return {};
    }
}

// --- Helpers.

QString TWdMultipleEntryDocumentWriter::FieldLabel(TWdFormatType type, const QString& tag,
                                                   const QString& defaultLabel) const {
    // A format that exists has the last word, even when its label is empty: the empty string then
    // suppresses the label altogether. The translated default is used only for ftNone, without a
    // format set, or when the set has no format for this type and tag.
    if (type != TWdFormatType::ftNone && Formats()) {
        const TWdFieldFormat* format =
            tag.isEmpty() ? Formats()->GetFieldFormat(type) : Formats()->GetFieldFormat(type, tag);
        if (format)
            return format->GetLabel(TWdFormatViewType::fvtMultiple, InterfaceLanguage());
    }
    return ActiveTranslator().Translate(InterfaceLanguage(), defaultLabel);
}

// Decides whether references of this type become links. The style must allow entry links, and
// there must be a way to link: a link list in info or a web mode. A missing format counts as
// allowing them. The result can therefore be true while info.Links is null, so callers pass the
// list on as a pointer and do not dereference it on the strength of this result.
bool TWdMultipleEntryDocumentWriter::IsLinking(const TWdWriterInfo& info, TWdFormatType type,
                                               const QString& tag) const {
    const TWdFieldFormat* format =
        tag.isEmpty() ? Formats()->GetFieldFormat(type) : Formats()->GetFieldFormat(type, tag);
    const bool style = !format || format->LinkStyle() == TWdFieldLinkStyle::flsEntryLink;
    return style && (info.Links || IsWebMode(DisplayMode()));
}

// An empty label gives an empty string rather than a lone hard space, so callers can join the
// result without a test of their own.
QString TWdMultipleEntryDocumentWriter::LabelSpan(const QString& label) {
    return label.isEmpty() ? QString() : WriteSpan(u"wdMiniHeading"_s, label + HardSpaces(1));
}

// With ifNeeded the period is left out when the written text, stripped of formatting, already ends
// in punctuation: "Latin." stays as it is and "Latin" gets a period. Without ifNeeded the text is
// not looked at, which is why callers pass an empty one.
QString TWdMultipleEntryDocumentWriter::EndPunctuation(const QString& written, bool ifNeeded) {
    if (ifNeeded && EndsWithPunctuation(RemoveFormatting(written)))
        return {};
    return WriteSpan(u"wdPunctuation"_s, u"."_s);
}

// The order is that of the dictionary's writing systems, so glosses come out in the same order in
// each field that uses this list. The vector only borrows its pointers from the settings.
std::vector<TWdWritingSystem*> TWdMultipleEntryDocumentWriter::ShownGlossLanguages() const {
    std::vector<TWdWritingSystem*> result;
    const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
    for (int i = 0; i < systems.Count(); ++i)
        if (systems.Item(i)->GetIsGlossLanguage() && IsLanguageShown(systems.Item(i)))
            result.push_back(systems.Item(i));
    return result;
}

QString TWdMultipleEntryDocumentWriter::GlossQuoted(const TWdWritingSystem* ws, const QString& gloss) {
    const QString cls = LanguageStyleName(u"wdGloss"_s, ws);
    const bool rtl = IsRightToLeft(ws);
    return WriteDirectedSpan(cls, rtl, OpenSingleQuote()) + WriteDirectedSpan(cls, rtl, gloss) +
           WriteDirectedSpan(cls, rtl, CloseSingleQuote());
}

// Replaces the space before a question or exclamation mark with a hard one, so the mark cannot
// wrap to the start of the next line: in "Quoi ?" the two stay together. Marks without a space
// before them are left alone.
QString TWdMultipleEntryDocumentWriter::HardPunctuation(const QString& text) {
    QString out = text;
    out.replace(u" ?"_s, HardSpaces(1) + u'?');
    out.replace(u" !"_s, HardSpaces(1) + u'!');
    return out;
}

QString TWdMultipleEntryDocumentWriter::WritePartOfSpeechField(TWdWriterInfo& info,
                                                               const QString& partOfSpeech) {
    if (!info.ParentEntry || partOfSpeech.isEmpty())
        return {};
    TWdEntry* owner = info.ParentEntry;
    // In this mode WriteGlosses puts the part of speech after each sense number, so writing it
    // here too would show it twice.
    if (owner->Senses().PartOfSpeechSenseNumberMode() == TWdPartOfSpeechSenseNumberMode::psmOneSNOnePS)
        return {};
    QString out;
    if (!info.Text.isEmpty() && !EndsWithSpace(info.Text) && !info.Text.back().isSpace())
        out += SpaceText();
    QString text = Dictionary()->Settings().FormatPartOfSpeech(partOfSpeech);
    if (!partOfSpeech.endsWith(u'.'))
        text += u'.';
    out += WriteSpan(u"wdPartOfSpeech"_s, text + u' ');
    // WriteSense reads this flag and does not repeat the part of speech before the first sense
    // when the entry's own fields have already given it.
    info.IsPartOfSpeechAlreadyWritten = true;
    return out;
}

// --- The writers.

QString TWdMultipleEntryDocumentWriter::WriteBorrowedWord(TWdWriterInfo&, const QString& text) {
    const QString label = FieldLabel(TWdFormatType::ftBorrowedWord, {}, u"From:"_s);
    QString out = SpaceText();
    if (!label.isEmpty())
        out += WriteSpan(u"wdMiniHeading"_s, label + u' ');
    out += WriteSpan(u"wdBorrowedWord"_s, text);
    return out + EndPunctuation(text, true);
}

QString TWdMultipleEntryDocumentWriter::WriteLabelledTexts(TWdWriterInfo&, const TWdMultiformField& field,
                                                           const QString& label, const QString& base) {
    QString items;
    // A lone item may have no language, in which case it takes the style and direction of the
    // first gloss language. It is written without asking whether its language is shown; that test
    // belongs to the other branch.
    if (field.Count() == 1) {
        const TWdMultiformFieldItem* item = field.Items(0);
        const TWdWritingSystem* ws =
            item->FLang ? item->FLang : Dictionary()->Settings().WritingSystems().GetFirstGlossLanguage();
        items = WriteDirectedSpan(LanguageStyleName(base, ws), IsRightToLeft(ws), item->FText);
    } else {
        const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
        // Walking the writing systems rather than the items puts the texts in the dictionary's
        // language order, whatever order they were stored in.
        for (int i = 0; i < systems.Count(); ++i) {
            const TWdWritingSystem* ws = systems.Item(i);
            const QString text = field.Texts(ws);
            if (text.isEmpty() || !IsLanguageShown(ws))
                continue;
            if (!items.isEmpty())
                items += WriteSpan(u"wdPunctuation"_s, u"; "_s);
            items += WriteSpanForLanguage(LanguageStyleName(base, ws), ws, text);
        }
    }
    if (items.isEmpty())
        return {};
    const QString out = SpaceText() + LabelSpan(label) + items;
    // The punctuation test needs the last visible character, so the tags are removed and the
    // escaped characters restored before EndPunctuation looks at it.
    return out + EndPunctuation(WdHtml::Unprotect(StripHtmlTags(out)), true);
}

QString TWdMultipleEntryDocumentWriter::WriteCategories(TWdWriterInfo& info,
                                                        const TWdSemanticDomains& field) {
    QString items;
    for (int i = 0; i < field.Count(); ++i) {
        TWdCategory* category = field.Items(i)->Category();
        if (!category)
            continue;
        if (!items.isEmpty())
            items += WriteSpan(u"wdPunctuation"_s, u", "_s);
        const QString name = category->IndexAndDisplayName(InterfaceLanguage());
        if (info.Links) {
            // The target goes into the list first, because StartLink receives only the list and
            // has no other way to learn where the link leads.
            info.Links->Add(name, category);
            items += StartLink(*info.Links) + WriteSpan(u"wdCategory"_s, name) + EndLink();
        } else {
            items += WriteSpan(u"wdCategory"_s, name);
        }
    }
    if (items.isEmpty())
        return {};
    return u" "_s + LabelSpan(FieldLabel(TWdFormatType::ftCategory, {}, u"Category:"_s)) + items +
           EndPunctuation({}, false);
}

QString TWdMultipleEntryDocumentWriter::WriteCrossRefs(TWdWriterInfo& info, const TWdCrossRefs& field) {
    const bool linking = IsLinking(info, TWdFormatType::ftCrossRef);
    QString items;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdRelation* relation = field.Items(i);
        if (i > 0)
            items += WriteSpan(u"wdPunctuation"_s, u"; "_s);
        items += WriteCrossRefText(relation, relation->Text(), true, linking, info.LexPath,
                                   linking ? info.Links : nullptr, u"wdCrossRef"_s);
        for (const TWdWritingSystem* ws : ShownGlossLanguages()) {
            const QString gloss = relation->Gloss().Texts(ws);
            if (!gloss.isEmpty())
                items += WriteSpan(u"wdPunctuation"_s, HardSpaces(1)) + GlossQuoted(ws, gloss);
        }
    }
    return SpaceText() + LabelSpan(FieldLabel(TWdFormatType::ftCrossRef, {}, u"See:"_s)) + items +
           EndPunctuation({}, false);
}

QString TWdMultipleEntryDocumentWriter::WriteCustomField(TWdWriterInfo&, const TWdCustomField& field) {
    const TWdCustomFieldSetting* setting = Dictionary()->Settings().CustomFieldSettings().Find(field.Tag());
    // All of these must hold before the field is shown: it has text, its tag has a setting, that
    // setting is enabled and the export settings include the tag. The setting pointer is used
    // further down, so the null test has to stay ahead of it.
    if (!field.HasText() || !setting || !setting->Enabled() ||
        !Settings()->IsCustomFieldExported(field.Tag()))
        return {};
    const TWdFieldFormat* format = Formats()->GetFieldFormat(TWdFormatType::ftCustomField, field.Tag());
    const QString label = format ? format->GetLabel(TWdFormatViewType::fvtMultiple, InterfaceLanguage())
                                 : setting->GetCaption(InterfaceLanguage());
    QString items;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdMultiformFieldItem* item = field.Items(i);
        if (item->FText.isEmpty() || (item->FLang && !IsLanguageShown(item->FLang)))
            continue;
        // Only text in another language of a multilingual field takes a gloss style. Vernacular
        // text, text without a language and single-language fields use the style made from the
        // field's tag.
        const bool other = setting->IsMultiLingual() && item->FLang && item->FLang != Vernacular();
        const QString cls = other ? LanguageStyleName(u"wdGloss"_s, item->FLang)
                                  : TagStyleName(u"wdCustomField_"_s, field.Tag());
        if (!items.isEmpty())
            items += WriteSpan(u"wdPunctuation"_s, u"; "_s);
        items += WriteSpanForLanguage(cls, item->FLang, item->FText);
    }
    if (items.isEmpty())
        return {};
    return SpaceText() + LabelSpan(label) + items + EndPunctuation({}, false);
}

QString TWdMultipleEntryDocumentWriter::WriteEncycInfo(TWdWriterInfo&, const TWdEncycInfo& field) {
    QString out;
    const TWdWritingSystems& systems = Dictionary()->Settings().WritingSystems();
    for (int i = 0; i < systems.Count(); ++i) {
        const TWdWritingSystem* ws = systems.Item(i);
        QString text = field.Texts(ws);
        if (text.isEmpty() || !IsLanguageShown(ws))
            continue;
        // The period becomes part of the text, inside its span, rather than a separate punctuation
        // span. Right-to-left text is left without one.
        if (!IsRightToLeft(ws) && !EndsWithPunctuation(RemoveFormatting(text)))
            text += u'.';
        out += SpaceText() +
               WriteSpanForLanguage(SafeStyleName(u"wdEncycInfo"_s + ws->GetOutputName()), ws, text);
    }
    return out;
}

QString TWdMultipleEntryDocumentWriter::WriteEtymology(TWdWriterInfo&, const TLingEtymologyList& field) {
    QString out = LabelSpan(FieldLabel(TWdFormatType::ftEtymology, {}, u"Etym:"_s));
    for (int i = 0; i < field.Count(); ++i) {
        const TLingEtymology* etymology = field.Items(i);
        out += SpaceText() + WriteSpan(u"wdEtymology"_s, etymology->Form());
        for (const TWdWritingSystem* ws : ShownGlossLanguages()) {
            const QString gloss = etymology->Gloss().Texts(ws);
            if (!gloss.isEmpty())
                out += u' ' + GlossQuoted(ws, gloss);
        }
        // A semicolon follows each etymology but the last, which gets the period: two forms read
        // as form 'gloss'; form 'gloss'.
        out += WriteSpan(u"wdPunctuation"_s, i + 1 < field.Count() ? u";"_s : u"."_s);
    }
    return SpaceText() + out;
}

QString TWdMultipleEntryDocumentWriter::WriteExamples(TWdWriterInfo& info, const TWdExamples& field) {
    const bool withRef =
        Dictionary()->Settings().IsExampleRefDisplayed() && info.DisplayItems.Contains(T::wdExampleRef);
    QString out;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdExample* example = field.Items(i);
        out += SpaceText() + WriteAudioLink(example->Sound()) +
               WriteDirectedSpan(u"wdExample"_s, VernacularRtl(), HardPunctuation(example->Text()));
        for (const TWdWritingSystem* ws : ShownGlossLanguages()) {
            const QString translation = example->Translations().Texts(ws);
            if (translation.isEmpty())
                continue;
            out += SpaceText() + WriteSpanForLanguage(LanguageStyleName(u"wdGloss"_s, ws), ws,
                                                      ExampleGlossQuotes(HardPunctuation(translation)));
            // The translation is tested without its quotes, because a closing quote could
            // otherwise be the last character. "He left." gets no second period, while "He left"
            // gets one after the quotes.
            if (!EndsWithPunctuation(RemoveFormatting(translation)))
                out += WriteSpan(u"wdPunctuation"_s, u"."_s);
        }
        if (withRef && !example->Reference().isEmpty())
            out += WriteSpan(u"wdExampleRef"_s, u' ' + ExampleRefBrackets(example->Reference()));
    }
    return out;
}

QString TWdMultipleEntryDocumentWriter::WriteLexicalFunctions(TWdWriterInfo& info,
                                                              const TWdLexicalFunctions& field) {
    QString out;
    for (int f = 0; f < field.Count(); ++f) {
        const TWdLexicalFunction* function = field.Items(f);
        const TWdFieldFormat* format =
            Formats()->GetFieldFormat(TWdFormatType::ftLexicalFunction, function->Caption());
        QString label =
            format ? format->GetLabel(TWdFormatViewType::fvtMultiple, InterfaceLanguage()) : QString();
        // A format without a label falls back to the default caption here, unlike in FieldLabel,
        // where an empty label is kept.
        if (label.isEmpty())
            label = Dictionary()->Settings().GetDefaultLexFnCaption(function->Caption(), InterfaceLanguage());
        if (!Settings()->IsLexFnExported(label))
            continue;
        // With no format for this caption, the empty tag makes IsLinking use the general lexical
        // function format.
        const bool linking =
            IsLinking(info, TWdFormatType::ftLexicalFunction, format ? function->Caption() : QString());
        const bool glosses = function->HasGloss();
        QString items;
        for (int i = 0; i < function->Count(); ++i) {
            const TWdLexicalFunctionSubItem* item = function->SubItems(i);
            if (item->Text().isEmpty())
                continue;
            // Items with glosses are parted by semicolons, bare words by commas: big, large
            // against big 'x'; large 'y'. The choice is made once for the whole function.
            if (!items.isEmpty())
                items += WriteSpan(u"wdPunctuation"_s, glosses ? u"; "_s : u", "_s);
            items += WriteCrossRefText(item, item->Text(), true, linking, info.LexPath,
                                       linking ? info.Links : nullptr, u"wdLexicalFunction"_s);
            for (const TWdWritingSystem* ws : ShownGlossLanguages()) {
                const QString gloss = item->Gloss().Texts(ws);
                if (!gloss.isEmpty())
                    items += SpaceText() + GlossQuoted(ws, gloss);
            }
        }
        if (items.isEmpty())
            continue;
        // For the first function shown, the text before it is info.Text; after that it is what
        // this method has built so far. Checking the right one avoids a double space.
        if (!EndsWithSpace(out.isEmpty() ? info.Text : out))
            out += SpaceText();
        out += LabelSpan(label) + items + WriteSpan(u"wdPunctuation"_s, u"."_s);
    }
    return out;
}

QString TWdMultipleEntryDocumentWriter::WriteMainCrossRefs(TWdWriterInfo& info, const TWdCrossRefs& field) {
    const bool linking = IsLinking(info, TWdFormatType::ftMainEntryCrossRef);
    QString items;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdRelation* relation = field.Items(i);
        if (i > 0)
            items += WriteSpan(u"wdPunctuation"_s, u", "_s);
        items += WriteCrossRefText(relation, relation->Text(), true, linking, info.LexPath,
                                   linking ? info.Links : nullptr, u"wdMainCrossRef"_s);
    }
    const QString label = FieldLabel(TWdFormatType::ftMainEntryCrossRef, {}, u"See main entry:"_s);
    return SpaceText() + (label.isEmpty() ? QString() : WriteSpan(u"wdMiniHeading"_s, label + u' ')) + items +
           EndPunctuation({}, false);
}

QString TWdMultipleEntryDocumentWriter::WriteMorphology(TWdWriterInfo& info, const TWdMorphologyInfo& field) {
    const TWdFieldFormat* format = Formats()->GetFieldFormat(TWdFormatType::ftMorph);
    // IsLinking cannot serve here, since it asks for the entry link style while morphemes need the
    // morphology link style. The rest of the condition is the same.
    const bool linkStyle = !format || format->LinkStyle() == TWdFieldLinkStyle::flsMorphologyLink;
    const bool linking = linkStyle && (info.Links || IsWebMode(DisplayMode()));
    const QStringList& morphemes = field.Morphemes();
    QString out = EndsWithSpace(info.Text) ? QString() : SpaceText();
    out += LabelSpan(FieldLabel(TWdFormatType::ftMorph, {}, u"Morph:"_s));
    if (linking && morphemes.size() > 1) {
        const bool lucida = Formats()->GetFontName(TWdFormatType::ftMorph, {}, TWdFormatViewType::fvtMultiple,
                                                   Vernacular()) == u"Lucida Sans Unicode";
        for (qsizetype i = 0; i < morphemes.size(); ++i) {
            if (i > 0)
                out += WriteSpan(u"wdMorph"_s, lucida ? u"-"_s : NonBreakingHyphen());
            // Trailing digits are dropped only from the text shown. The lookups below use the
            // whole morpheme, so ba2 appears as ba but is searched as ba2.
            const QString shown = WdHtml::WithoutTrailingDigits(morphemes[i]);
            if (info.Links) {
                // Morphemes after the first are looked up with a leading hyphen: ba and ta are
                // searched as ba and -ta. An empty start means no link was opened, so EndLink must
                // be left out too.
                const QString start = StartWordLink(*info.Links, i == 0 ? morphemes[i] : u'-' + morphemes[i]);
                out += start + WriteSpan(u"wdMorph"_s, shown) + (start.isEmpty() ? QString() : EndLink());
            } else {
                // Without a link list the morpheme is matched to an entry by index. A negative
                // index means no entry was found, and the morpheme is then written without a link.
                const int index = EntryIndexOfWord(morphemes[i]);
                const QString link =
                    index >= 0 ? StartEntryLinkTo(morphemes[i], index, true, {}, info.LexPath) : QString();
                out += link + WriteSpan(u"wdMorph"_s, shown) + (link.isEmpty() ? QString() : EndLink());
            }
        }
    } else {
        out += WriteSpan(u"wdMorph"_s, field.Text());
    }
    return out + EndPunctuation(field.Text(), true);
}

QString TWdMultipleEntryDocumentWriter::WriteNotes(TWdWriterInfo&, const TWdNote& field) {
    if (!field.HasText() || !Settings()->IsNoteExported(field.Tag()))
        return {};
    const TWdFieldFormat* format = Formats()->GetFieldFormat(TWdFormatType::ftNotes, field.Tag());
    QString label =
        format ? format->GetLabel(TWdFormatViewType::fvtMultiple, InterfaceLanguage()) : QString();
    if (label.isEmpty())
        label = field.Tag();
    // Only the first text of the note is written, and no period is added, so the note keeps its
    // own ending.
    return SpaceText() + (label.isEmpty() ? QString() : WriteSpan(u"wdMiniHeading"_s, label + u' ')) +
           WriteSpan(TagStyleName(u"wdNotes_"_s, field.Tag()), field.FirstText());
}

QString TWdMultipleEntryDocumentWriter::WriteParadigms(TWdWriterInfo& info, const TWdParadigms& field) {
    QString out;
    // The paradigms to be shown are gathered first, because the punctuation after each one depends
    // on whether the next one shown has a label. The pointers are borrowed from field and used
    // only during this call.
    std::vector<std::pair<const TWdParadigm*, QString>> shown;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdParadigm* paradigm = field.Items(i);
        const TWdFieldFormat* format =
            Formats()->GetFieldFormat(TWdFormatType::ftParadigm, paradigm->Caption());
        QString label =
            format ? format->GetLabel(TWdFormatViewType::fvtMultiple, InterfaceLanguage()) : QString();
        if (label.isEmpty())
            label = paradigm->Caption();
        if (!paradigm->Text().isEmpty() && Settings()->IsParadigmExported(label))
            shown.emplace_back(paradigm, label);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [paradigm, label] = shown[i];
        if (i > 0 || !EndsWithSpace(info.Text))
            out += SpaceText();
        if (!label.isEmpty())
            out += WriteSpan(u"wdMiniHeading"_s, label + u':' + HardSpaces(1));
        out += WriteAudioLink(paradigm->Sound());
        const TWdFieldFormat* format =
            Formats()->GetFieldFormat(TWdFormatType::ftParadigm, paradigm->Caption());
        // A link list is required here; a web mode alone does not turn paradigms into links,
        // unlike in IsLinking.
        const bool linking =
            (!format || format->LinkStyle() == TWdFieldLinkStyle::flsEntryLink) && info.Links;
        if (linking) {
            const QString start = StartWordLink(*info.Links, paradigm->Text());
            out += start +
                   WriteDirectedSpan(u"wdParadigm"_s, VernacularRtl(),
                                     WdHtml::WithoutTrailingDigits(paradigm->Text())) +
                   (start.isEmpty() ? QString() : EndLink());
        } else {
            out += WriteDirectedSpan(u"wdParadigm"_s, VernacularRtl(), paradigm->Text());
        }
        // An unlabelled paradigm reads on from the one before it, so a comma joins them. Form a,
        // labelled pl, and form b, without a label, come out as "pl: a, b." while a labelled b
        // would follow a period.
        const bool nextUnlabelled = i + 1 < shown.size() && shown[i + 1].second.isEmpty();
        out += WriteSpan(u"wdPunctuation"_s, nextUnlabelled ? u","_s : u"."_s);
    }
    // The space closes the whole group and is left out when no paradigm was shown, so that
    // WriteFields still sees an empty result.
    if (!out.isEmpty())
        out += WriteSpan(u"wdPunctuation"_s, u" "_s);
    return out;
}

QString TWdMultipleEntryDocumentWriter::WritePhoneticForms(TWdWriterInfo&, const TWdPhoneticForms& field) {
    if (!Dictionary()->Settings().IsPhoneticFormDisplayed())
        return {};
    QStringList forms;
    for (int i = 0; i < field.Count(); ++i)
        forms << PhoneticBrackets(field.Items(i)->FPronunciation);
    // All forms share one span, each passed through PhoneticBrackets, and the direction comes from
    // the phonetic setting rather than from the vernacular.
    return SpaceText() + WriteDirectedSpan(u"wdPhonetic"_s,
                                           Dictionary()->Settings().PhoneticBiDiMode() == Qt::RightToLeft,
                                           forms.join(u' ') + HardSpaces(1));
}

QString TWdMultipleEntryDocumentWriter::WriteScientificNames(TWdWriterInfo&,
                                                             const TWdScientificNames& field) {
    const TWdFieldFormat* format = Formats()->GetFieldFormat(TWdFormatType::ftScientific);
    // Here a missing format means no link, the reverse of IsLinking: a search link has to be asked
    // for by the format, and document modes do not get one.
    const bool webLink =
        !IsDocumentMode(DisplayMode()) && format && format->LinkStyle() == TWdFieldLinkStyle::flsGoogleLink;
    QString items;
    for (qsizetype i = 0; i < field.Names().size(); ++i) {
        const QString& name = field.Names()[i];
        if (i > 0)
            items += WriteSpan(u"wdPunctuation"_s, u", "_s);
        if (!webLink) {
            items += WriteSpan(u"wdScientific"_s, name);
            continue;
        }
        QString searched = name;
        if (searched.startsWith(u"syn: "_s))
            searched = searched.mid(5);
        // The encoded quotes around the query ask for the exact phrase, and encoded spaces become
        // plus signs: "syn: Panthera leo" is searched as %22Panthera+leo%22. A plus sign inside a
        // name has already become %2B, so the two cannot be confused.
        const QString query =
            QString::fromLatin1(QUrl::toPercentEncoding(RemoveFormatting(searched).trimmed()))
                .replace(u"%20"_s, u"+"_s);
        items += StartUrlLink(u"https://duckduckgo.com/?q=%22"_s + query + u"%22"_s, u"Search with Google"_s,
                              u"_blank"_s) +
                 WriteSpan(u"wdScientific"_s, name) + EndLink();
    }
    if (items.isEmpty())
        return {};
    return SpaceText() + items + EndPunctuation({}, false);
}

QString TWdMultipleEntryDocumentWriter::WriteVariants(TWdWriterInfo& info, const TWdVariants& field) {
    const bool linking = IsLinking(info, TWdFormatType::ftVariant);
    QString items;
    for (int i = 0; i < field.Count(); ++i) {
        const TWdVariant* variant = field.Items(i);
        if (i > 0)
            items += WriteSpan(u"wdPunctuation"_s, u"; "_s);
        items += WriteCrossRefText(nullptr, variant->VariantForm(), true, linking, info.LexPath,
                                   linking ? info.Links : nullptr, u"wdMainCrossRef"_s);
        for (const TWdWritingSystem* ws : ShownGlossLanguages()) {
            const QString comment = variant->Comments().Texts(ws);
            if (comment.isEmpty())
                continue;
            items += WriteSpan(u"wdPunctuation"_s, HardSpaces(1));
            // A comment already in parentheses is left as it is, since quotes around it would
            // double the marking: (dialect) keeps its parentheses, while dialect is put in quotes.
            const bool bracketed = comment.startsWith(u'(') && comment.endsWith(u')');
            items += bracketed ? WriteSpanForLanguage(LanguageStyleName(u"wdGloss"_s, ws), ws, comment)
                               : GlossQuoted(ws, comment);
        }
    }
    if (items.isEmpty())
        return {};
    QString out = EndsWithSpace(info.Text) ? QString() : SpaceText();
    return out + LabelSpan(FieldLabel(TWdFormatType::ftVariant, {}, u"Variant:"_s)) + items +
           WriteSpan(u"wdPunctuation"_s, u". "_s);
}
