// The entries of the Kova file: each entry with its forms, fields and senses, and the sub-entries met.

#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "document/dictDictionaryU.h"
#include "export/dictKovaDocumentWriterU.h"
#include "export/dictKovaTextU.h"
#include "render/dictDocumentWriterSettingsU.h"

using namespace Qt::StringLiterals;

namespace {
// Joins its arguments as they come: `lang` is a whole attribute such as lang="la", and `text` must
// already have been through FormatText or EscapeText.
QString Form(const QString& indent, const QString& lang, const QString& text) {
    return indent + u"<form "_s + lang + u"><text>"_s + text + u"</text></form>"_s;
}
} // namespace

// The result of the set's insert tests and records in one step, while the vector keeps the order
// met. A null entry is ignored, so callers can pass on a sub-entry field that has no entry behind
// it.
void TWdKovaDocumentWriter::CollectSubEntry(TWdEntry* entry) {
    if (entry && !entry->IsMainEntry() && FCollected.insert(entry).second)
        FSubEntries.push_back(entry);
}

// Appends one complete entry: names, citation, sound, the entry's own fields, its senses, then
// whatever the senses deferred. The ids are written as they stand, so they must be filled in
// beforehand. Fields written on the way can add to FSubEntries, so a loop over that vector that
// calls this must go by index, not by iterator.
void TWdKovaDocumentWriter::WriteEntry(TWdEntry& entry, QStringList& lines) {
    QString head = u" <entry id=\""_s + EscapeText(entry.KovaId()) + u"\" guid=\""_s +
                   EscapeText(entry.Guid().toString(QUuid::WithoutBraces).toLower()) + u'"';
    // The homonym number belongs to the record, so it goes only on the record's own entry. An
    // entry whose parent record holds some other entry gets no order attribute.
    if (const TWdEntryRecord* record = entry.ParentRecord();
        record && record->Entry() == &entry && record->HasHomonymIndex())
        head += u" order=\""_s + QString::number(record->HomonymIndex()) + u'"';
    // DateText gives an empty string for an unset date, and then the attribute is left out rather
    // than written empty.
    if (const QString date = WdKova::DateText(entry.DateModified()); !date.isEmpty())
        head += u" dateModified=\""_s + date + u'"';
    lines << QString() << head + u'>';
    Settings()->SetExportCount(Settings()->ExportCount() + 1);

    const QString vernacular = VernacularLang();
    // The name with formatting wins when there is one, and FormatText turns its codes into spans.
    // The names in other languages below are stored forms and are only escaped.
    const QString lexicalName =
        entry.LexicalNameWithFormatting().isEmpty() ? entry.LexicalName() : entry.LexicalNameWithFormatting();
    lines << u"  <lexical-unit>"_s << Form(u"   "_s, vernacular, FormatText(lexicalName));
    const TWdEntryNames* names = entry.NamesOrNull();
    for (int i = 0; names && i < names->Count(); ++i)
        if (const TWdEntryName* name = names->Items(i); !name->LexicalName().isEmpty())
            lines << Form(u"   "_s, LangAttribute(name->Language()), EscapeText(name->LexicalName()));
    lines << u"  </lexical-unit>"_s;
    if (!entry.CitationForm().isEmpty()) {
        lines << u"  <citation>"_s << Form(u"   "_s, vernacular, EscapeText(entry.CitationForm()));
        for (int i = 0; names && i < names->Count(); ++i)
            if (const TWdEntryName* name = names->Items(i); !name->CitationForm().isEmpty())
                lines << Form(u"   "_s, LangAttribute(name->Language()), EscapeText(name->CitationForm()));
        lines << u"  </citation>"_s;
    }
    if (!entry.SoundFileName().isEmpty())
        lines << u"  <pronunciation>"_s
              << u"   <media href=\""_s + WdKova::FileReference(entry.SoundFileName()) + u"\"/>"_s
              << u"  </pronunciation>"_s;
    // Null keeps paradigms, pronunciations and variants among the entry's other fields. Only those
    // found inside senses have to wait for the end.
    WriteFields(&entry.Fields(), u"  "_s, lines, nullptr);
    // Senses at all depths share this one object, so what a nested subsense defers ends up in the
    // same list as what its parent defers.
    TEntryLines out{&lines, {}};
    std::unordered_set<const TWdSense*> ancestors;
    WriteSenses(entry.Senses(), u"sense"_s, u"  "_s, out, ancestors);
    // The deferred lines come after the last closed sense and before the entry closes, which makes
    // them children of the entry and not of the sense they were found in.
    lines << out.Deferred << u" </entry>"_s;
}

// Calls itself for subsenses with the element name "subsense" and one more space of indent. Normal
// lines go straight to the entry's list, while the three deferred field types collect in
// `out.Deferred`.
void TWdKovaDocumentWriter::WriteSenses(const TWdSenses& senses, const QString& element,
                                        const QString& indent, TEntryLines& out,
                                        std::unordered_set<const TWdSense*>& ancestors) {
    QStringList& lines = *out.Lines;
    const QString inner = indent + u' ';
    for (const TWdSense* sense : senses.List()) {
        // A sense listed again below itself would never end.
        if (!ancestors.insert(sense).second)
            continue;
        lines << QString() << indent + u'<' + element + u" id=\""_s + EscapeText(sense->KovaId()) + u"\">"_s;
        if (const QString pos = sense->PartOfSpeechText(); !pos.isEmpty())
            lines << inner + u"<grammatical-info value=\""_s + EscapeText(pos) + u"\"/>"_s;
        // These fields stand ahead of the gloss and definition, those of FieldsOrNull after them.
        // Either list may be null, which WriteFields takes as nothing to write.
        WriteFields(sense->FieldsBeforeDefOrNull(), inner, lines, &out.Deferred);
        WriteSenseTexts(*sense, inner, lines);
        WriteFields(sense->FieldsOrNull(), inner, lines, &out.Deferred);
        if (const TWdSenses* subsenses = sense->SubsensesOrNull())
            WriteSenses(*subsenses, u"subsense"_s, inner, out, ancestors);
        lines << indent + u"</"_s + element + u'>';
        // Taking the sense out again keeps the set to the path from the top sense down to the
        // current one. A sense listed in two separate branches is therefore written in both, and
        // only a repeat below itself is skipped.
        ancestors.erase(sense);
    }
}

void TWdKovaDocumentWriter::WriteSenseTexts(const TWdSense& sense, const QString& indent,
                                            QStringList& lines) {
    for (int i = 0; i < sense.Gloss().Count(); ++i) {
        const TWdLangText* gloss = sense.Gloss().Items(i);
        // One stored gloss can hold several: "house; home;" gives two gloss elements, "house" and
        // "home", both with the language of the stored gloss.
        for (const QString& part : WdKova::GlossParts(gloss->FText))
            lines << indent + u"<gloss "_s + LangAttribute(gloss->FLang) + u"><text>"_s + FormatText(part) +
                         u"</text></gloss>"_s;
    }
    // Shared by definition and reversal. A missing list, or one without any text, writes no
    // element at all, and single empty items inside a filled list are passed over.
    const auto texts = [&](const QString& element, const TWdLangTextList* list) {
        if (!list || !list->HasText())
            return;
        lines << indent + u'<' + element + u'>';
        for (int i = 0; i < list->Count(); ++i)
            if (const TWdLangText* item = list->Items(i); !item->FText.isEmpty())
                lines << Form(indent + u' ', LangAttribute(item->FLang), FormatText(item->FText));
        lines << indent + u"</"_s + element + u'>';
    };
    texts(u"definition"_s, sense.DefinitionOrNull());
    texts(u"reversal"_s, sense.ReversalOrNull());
}

void TWdKovaDocumentWriter::WriteFields(const TWdFieldObjects* fields, const QString& indent,
                                        QStringList& lines, QStringList* deferred) {
    if (!fields)
        return;
    // Stands in for the deferred list when the caller gave none. It is emptied into `lines` after
    // each field, so a paradigm keeps its place between its neighbours. With a caller's list it
    // stays empty and adds nothing.
    QStringList inPlace;
    for (int i = 0; i < fields->Count(); ++i) {
        WriteField(*fields->Items(i), indent, lines, deferred ? *deferred : inPlace);
        lines << inPlace;
        inPlace.clear();
    }
}

// Tries the linked entry first, then an entry found by the relation's word, then the word itself.
// The result is not escaped, so whoever writes it must do that.
QString TWdKovaDocumentWriter::TargetId(const TWdRelation& relation) {
    if (const TWdEntry* link = relation.Link(); link && !link->KovaId().isEmpty())
        return link->KovaId();
    // Looked up as the lexicon keeps plain forms; written, when no entry has it, as the word itself.
    const QString word = RemoveFormatting(relation.Text());
    // Without a word there is nothing to look up, so the id stored in the relation is all that is
    // left, and it may be empty too.
    if (word.isEmpty())
        return relation.KovaId();
    // The name index is used when one is set, otherwise the dictionary is asked. An entry found
    // without a Kova id is no use as a target, and the word is written instead.
    if (const TWdEntry* entry =
            FNames ? FNames->GetEntryFromWord(word, false) : Dictionary()->GetEntryFromWord(word, false);
        entry && !entry->KovaId().isEmpty())
        return entry->KovaId();
    return WdKova::PlainText(word);
}

// Each item gives a form, even one with empty text, and a field without items still leaves its
// opening and closing tags.
void TWdKovaDocumentWriter::WriteForms(const TWdMultiformField& field, const QString& element,
                                       const QString& type, const QString& indent, QStringList& lines) {
    lines << indent + u'<' + element + u" type=\""_s + EscapeText(type) + u"\">"_s;
    for (int i = 0; i < field.Count(); ++i)
        lines << Form(indent + u' ', LangAttribute(field.Items(i)->FLang), FormatText(field.Items(i)->FText));
    lines << indent + u"</"_s + element + u'>';
}

// The casts are unchecked: FieldType() alone decides which class is assumed, so a case label and
// the class in its cast have to change together. Output goes to `lines` at once, except for the
// three types handed to WriteDeferredField.
void TWdKovaDocumentWriter::WriteField(const TWdFieldObject& field, const QString& I, QStringList& lines,
                                       QStringList& deferred) {
    // Escapes both values itself, so the cases below pass captions, tags and ids raw.
    const auto relation = [&](const QString& type, const QString& ref) {
        lines << I + u"<relation type=\""_s + EscapeText(type) + u"\" ref=\""_s + EscapeText(ref) + u"\"/>"_s;
    };
    switch (field.FieldType()) {
    case TWdFieldType::wdCategory: {
        const auto& domains = static_cast<const TWdSemanticDomains&>(field);
        for (int i = 0; i < domains.Count(); ++i) {
            const TWdSemanticDomain* domain = domains.Items(i);
            // The domain's name is preferred, and its index number stands in when the name is
            // empty.
            const QString value =
                domain->DomainName().isEmpty() ? domain->SemanticIndex() : domain->DomainName();
            lines << I + u"<trait name=\"semantic-domain\" value=\""_s + EscapeText(value) + u"\"/>"_s;
        }
        break;
    }
    case TWdFieldType::wdCrossRef:
    case TWdFieldType::wdMainCrossRef: {
        const auto& refs = static_cast<const TWdCrossRefs&>(field);
        // Both field types share one class and differ in the file only by this relation type.
        const QString type = field.FieldType() == TWdFieldType::wdCrossRef ? u"ref"_s : u"main"_s;
        for (int i = 0; i < refs.Count(); ++i)
            relation(type, TargetId(*refs.Items(i)));
        break;
    }
    case TWdFieldType::wdLexFunction: {
        const auto& functions = static_cast<const TWdLexicalFunctions&>(field);
        // Each word of a function becomes its own relation: a function with three words gives
        // three relation elements, all with its caption as type.
        for (int i = 0; i < functions.Count(); ++i)
            for (int j = 0; j < functions.Items(i)->Count(); ++j)
                relation(functions.Items(i)->Caption(), TargetId(*functions.Items(i)->SubItems(j)));
        break;
    }
    case TWdFieldType::wdSubEntry: {
        const auto& sub = static_cast<const TWdSubEntry&>(field);
        // The sub-entry is not nested here. It is queued to become an entry of its own, and this
        // place keeps only a reference to its id, or the id stored in the field when no entry is
        // attached.
        CollectSubEntry(sub.Entry());
        relation(u"subentry"_s, sub.Entry() ? sub.Entry()->KovaId() : sub.KovaId());
        break;
    }
    case TWdFieldType::wdCustomField: {
        const auto& custom = static_cast<const TWdMultiformField&>(field);
        WriteForms(custom, u"field"_s, custom.Tag(), I, lines);
        break;
    }
    case TWdFieldType::wdLiteralMeaning:
        WriteForms(static_cast<const TWdMultiformField&>(field), u"field"_s, u"literal-meaning"_s, I, lines);
        break;
    case TWdFieldType::wdEncycInfo:
        WriteForms(static_cast<const TWdMultiformField&>(field), u"note"_s, u"encyclopedic"_s, I, lines);
        break;
    case TWdFieldType::wdNotes: {
        const auto& note = static_cast<const TWdMultiformField&>(field);
        WriteForms(note, u"note"_s, note.Tag(), I, lines);
        break;
    }
    case TWdFieldType::wdRestrictions:
        WriteForms(static_cast<const TWdMultiformField&>(field), u"note"_s, u"restrictions"_s, I, lines);
        break;
    case TWdFieldType::wdScientificName:
        // Each name gets a separate note, with its language fixed as Latin.
        for (const QString& name : static_cast<const TWdScientificNames&>(field).Names())
            lines << I + u"<note type=\"scientific-name\">"_s
                  << Form(I + u' ', u"lang=\"la\""_s, FormatText(name)) << I + u"</note>"_s;
        break;
    case TWdFieldType::wdExample:
        WriteExamples(static_cast<const TWdExamples&>(field), lines);
        break;
    case TWdFieldType::wdImage: {
        const auto& pictures = static_cast<const TWdPictureFields&>(field);
        // FileReference returns text that is already escaped, so it goes into the attribute
        // without EscapeText.
        for (int i = 0; i < pictures.Count(); ++i)
            lines << I + u"<illustration href=\""_s + WdKova::FileReference(pictures.Items(i)->Filename()) +
                         u"\"/>"_s;
        break;
    }
    // `deferred` is either the entry's list for after the senses or the short-lived list of
    // WriteFields. This method need not know which.
    case TWdFieldType::wdParadigm:
    case TWdFieldType::wdPhoneticForm:
    case TWdFieldType::wdVariant:
        WriteDeferredField(field, I, deferred);
        break;
    default:
        // Borrowed words, bibliography, etymology, morphology, usage, vernacular glosses and attached files
        // have no place in the file.
        break;
    }
}

// Here `lines` is the deferred list, and `I` is still the indent of the place where the field was
// found. The types handled must match those WriteField passes on, because any other type writes
// nothing.
void TWdKovaDocumentWriter::WriteDeferredField(const TWdFieldObject& field, const QString& I,
                                               QStringList& lines) {
    const QString vernacular = VernacularLang();
    switch (field.FieldType()) {
    case TWdFieldType::wdParadigm: {
        const auto& paradigms = static_cast<const TWdParadigms&>(field);
        // A paradigm is written as a variant too, and the trait with its caption is what tells it
        // from the plain variants further down.
        for (int i = 0; i < paradigms.Count(); ++i) {
            const TWdParadigm* paradigm = paradigms.Items(i);
            lines << I + u"<variant>"_s
                  << I + u" <trait name=\"paradigm\" value=\""_s + EscapeText(paradigm->Caption()) + u"\"/>"_s
                  << Form(I + u' ', vernacular, FormatText(paradigm->Text()));
            if (!paradigm->Sound().isEmpty())
                lines << I + u" <media href=\""_s + WdKova::FileReference(paradigm->Sound()) + u"\"/>"_s;
            lines << I + u"</variant>"_s;
        }
        break;
    }
    case TWdFieldType::wdPhoneticForm: {
        const auto& forms = static_cast<const TWdPhoneticForms&>(field);
        // All phonetic forms of the field share one pronunciation element, whereas each paradigm
        // and each variant gets an element of its own.
        lines << I + u"<pronunciation>"_s;
        for (int i = 0; i < forms.Count(); ++i)
            lines << Form(I + u' ', u"lang=\"en-fonipa\""_s, FormatText(forms.Items(i)->FPronunciation));
        lines << I + u"</pronunciation>"_s;
        break;
    }
    case TWdFieldType::wdVariant: {
        const auto& variants = static_cast<const TWdVariants&>(field);
        for (int i = 0; i < variants.Count(); ++i)
            lines << I + u"<variant>"_s
                  << Form(I + u' ', vernacular, FormatText(variants.Items(i)->VariantForm()))
                  << I + u"</variant>"_s;
        break;
    }
    default:
        break;
    }
}

// The indent is fixed at the depth of a top-level sense, three spaces, so examples in subsenses
// are not indented further. That affects only the look of the file, not its structure.
void TWdKovaDocumentWriter::WriteExamples(const TWdExamples& examples, QStringList& lines) {
    for (int i = 0; i < examples.Count(); ++i) {
        const TWdExample* example = examples.Items(i);
        // The source is an attribute: its formatting is dropped rather than turned into spans.
        lines << (example->Reference().isEmpty()
                      ? u"   <example>"_s
                      : u"   <example source=\""_s +
                            EscapeText(WdKova::PlainText(RemoveFormatting(example->Reference()))) + u"\">"_s);
        lines << Form(u"    "_s, VernacularLang(), FormatText(example->Text()));
        if (!example->Sound().isEmpty())
            lines << u"    <media href=\""_s + WdKova::FileReference(example->Sound()) + u"\"/>"_s;
        // One element holds the translations in all languages, and it is written even when none of
        // them has text.
        lines << u"    <translation>"_s;
        const TWdLangTextList& translations = example->Translations();
        for (int t = 0; t < translations.Count(); ++t)
            if (const TWdLangText* item = translations.Items(t); !item->FText.isEmpty())
                lines << Form(u"     "_s, LangAttribute(item->FLang), FormatText(item->FText));
        lines << u"    </translation>"_s << u"   </example>"_s;
    }
}
