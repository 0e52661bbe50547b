/*
 * Turns the loaded lexicon into a JSON tree and, on request, turns that tree into indented text,
 * so both outputs come from the same data. DumpEntries calls DumpEntry for each record; DumpEntry
 * and DumpSense use TFieldDumper to flatten typed fields into lists of small items. A subentry
 * field leads back into DumpEntry, so entries nest to any depth. The Append functions then walk
 * only the JSON, which makes the key names a contract between the two halves: a key renamed in one
 * must be renamed in the other.
 */
#include "cliDumpU.h"

#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictLangTextListU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "document/dictDictionaryU.h"
#include "text/dictWritingSystemU.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimeZone>
#include <cmath>

namespace {

QString WsName(const TWdWritingSystem* ws) {
    return ws ? ws->GetOutputName() : QString();
}

// Names the fields that AddField handles in its last branch. The types that have a branch of their
// own get their names there, and whatever is not listed here becomes "field".
QString TypeName(TWdFieldType type) {
    switch (type) {
    case TWdFieldType::wdEncycInfo:
        return QStringLiteral("encyclopedic");
    case TWdFieldType::wdRestrictions:
        return QStringLiteral("restrictions");
    case TWdFieldType::wdUsage:
        return QStringLiteral("usage");
    case TWdFieldType::wdLiteralMeaning:
        return QStringLiteral("literal-meaning");
    case TWdFieldType::wdBibliography:
        return QStringLiteral("bibliography");
    case TWdFieldType::wdNotes:
        return QStringLiteral("note");
    case TWdFieldType::wdCustomField:
        return QStringLiteral("custom");
    case TWdFieldType::wdPartOfSpeech:
        return QStringLiteral("part-of-speech");
    default:
        return QStringLiteral("field");
    }
}

/// Collects the typed texts of field objects as {type, ws, text} items.
class TFieldDumper {
public:
    // Empty texts are dropped here, so callers can pass optional values without testing them. The
    // "ws" key is present only when a writing system is given, and AppendItems relies on that to
    // decide whether to print brackets.
    void Add(const QString& type, const TWdWritingSystem* ws, const QString& text) {
        if (text.isEmpty())
            return;
        QJsonObject item{{QStringLiteral("type"), type}, {QStringLiteral("text"), text}};
        if (ws)
            item.insert(QStringLiteral("ws"), WsName(ws));
        FItems.append(item);
    }
    void AddTexts(const QString& type, const TWdLangTextList& texts) {
        for (int i = 0; i < texts.Count(); ++i)
            Add(type, texts.Items(i)->FLang, texts.Items(i)->FText);
    }
    // The gloss type is built from the relation's own: "crossref" is followed by "crossref-gloss"
    // items. The glosses are added even when the relation's text is empty and so gives no item.
    void AddRelation(const QString& type, const TWdRelation& relation) {
        Add(type, nullptr, relation.Text());
        AddTexts(type + QStringLiteral("-gloss"), relation.Gloss());
    }
    void AddFields(const TWdFieldObjects* fields);
    // Hands over the collected items and leaves an empty list behind.
    QJsonArray Take() { return std::exchange(FItems, QJsonArray()); }

private:
    void AddField(const TWdFieldObject* field);
    QJsonArray FItems;
};

// Declared ahead because AddField calls it for a subentry, while DumpEntry itself needs
// TFieldDumper.
QJsonObject DumpEntry(const TWdEntry* entry);

/// Days since 30 December 1899, as ISO date and time; empty for no date.
QString DateText(double days) {
    if (days == 0)
        return QString();
    // The fraction is the time of day: 1.5 is 129600000 ms and gives "1899-12-31T12:00:00Z".
    // Rounding matters because a fraction of a day is seldom exact in a double; cutting it off
    // could lose a millisecond and so show the second before.
    const QDateTime time = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
                               .addMSecs(qint64(std::llround(days * 86400000.0)));
    return time.toString(Qt::ISODate);
}

void TFieldDumper::AddFields(const TWdFieldObjects* fields) {
    // A null list stands for no fields, so the results of the OrNull getters can be passed
    // straight in.
    if (fields)
        for (int i = 0; i < fields->Count(); ++i)
            AddField(fields->Items(i));
}

// Finds the kind of field by trying each class in turn; the first cast that succeeds wins. A class
// derived from another one tested here must therefore come before it. A field that matches no
// branch adds nothing to the dump, so a new field class needs its own branch to appear.
void TFieldDumper::AddField(const TWdFieldObject* field) {
    if (const auto* sub = dynamic_cast<const TWdSubEntry*>(field)) {
        // The whole entry is nested under "entry" instead of a "text" key. This goes past Add,
        // which takes only plain texts.
        if (sub->Entry())
            FItems.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("subentry")},
                                      {QStringLiteral("entry"), DumpEntry(sub->Entry())}});
    } else if (const auto* refs = dynamic_cast<const TWdCrossRefs*>(field)) {
        // The main kind is told apart inside the branch, since both kinds hold their relations in
        // the same way.
        const QString type = dynamic_cast<const TWdMainCrossRefs*>(field) ? QStringLiteral("main-crossref")
                                                                          : QStringLiteral("crossref");
        for (int i = 0; i < refs->Count(); ++i)
            AddRelation(type, *refs->Items(i));
    } else if (const auto* functions = dynamic_cast<const TWdLexicalFunctions*>(field)) {
        for (int i = 0; i < functions->Count(); ++i) {
            const TWdLexicalFunction* function = functions->Items(i);
            // The items are flat, so only their order ties values to their function: the caption
            // comes first and its values follow until the next caption.
            Add(QStringLiteral("lexfunction"), nullptr, function->Caption());
            for (int j = 0; j < function->Count(); ++j)
                AddRelation(QStringLiteral("lexfunction-value"), *function->SubItems(j));
        }
    } else if (const auto* variants = dynamic_cast<const TWdVariants*>(field)) {
        for (int i = 0; i < variants->Count(); ++i) {
            Add(QStringLiteral("variant"), nullptr, variants->Items(i)->VariantForm());
            AddTexts(QStringLiteral("variant-comment"), variants->Items(i)->Comments());
        }
    } else if (const auto* examples = dynamic_cast<const TWdExamples*>(field)) {
        for (int i = 0; i < examples->Count(); ++i) {
            const TWdExample* example = examples->Items(i);
            Add(QStringLiteral("example"), nullptr, example->Text());
            Add(QStringLiteral("example-reference"), nullptr, example->Reference());
            AddTexts(QStringLiteral("example-translation"), example->Translations());
            Add(QStringLiteral("example-sound"), nullptr, example->Sound());
        }
    } else if (const auto* etymologies = dynamic_cast<const TLingEtymologyList*>(field)) {
        for (int i = 0; i < etymologies->Count(); ++i) {
            Add(QStringLiteral("etymology"), nullptr, etymologies->Items(i)->Form());
            AddTexts(QStringLiteral("etymology-gloss"), etymologies->Items(i)->Gloss());
        }
    } else if (const auto* paradigms = dynamic_cast<const TWdParadigms*>(field)) {
        for (int i = 0; i < paradigms->Count(); ++i) {
            const TWdParadigm* paradigm = paradigms->Items(i);
            // The separator is part of the text, so a paradigm gives an item even when its caption
            // and text are both empty.
            Add(QStringLiteral("paradigm"), nullptr,
                paradigm->Caption() + QStringLiteral(": ") + paradigm->Text());
            AddTexts(QStringLiteral("paradigm-gloss"), paradigm->Gloss());
        }
    } else if (const auto* morphology = dynamic_cast<const TWdMorphologyInfo*>(field)) {
        Add(QStringLiteral("morphology"), nullptr, morphology->Text());
    } else if (const auto* phonetic = dynamic_cast<const TWdPhoneticForms*>(field)) {
        for (int i = 0; i < phonetic->Count(); ++i)
            Add(QStringLiteral("phonetic"), nullptr, phonetic->Items(i)->FPronunciation);
    } else if (const auto* borrowed = dynamic_cast<const TWdBorrowedWord*>(field)) {
        Add(QStringLiteral("borrowed-word"), nullptr, borrowed->Text());
    } else if (const auto* scientific = dynamic_cast<const TWdScientificNames*>(field)) {
        for (const QString& name : scientific->Names())
            Add(QStringLiteral("scientific-name"), nullptr, name);
    } else if (const auto* domains = dynamic_cast<const TWdSemanticDomains*>(field)) {
        for (int i = 0; i < domains->Count(); ++i) {
            const TWdSemanticDomain* domain = domains->Items(i);
            // A Kova domain's name is its whole code, which already begins with its number.
            const QString name = domain->DomainName();
            // Tells whether the name already carries the index. With index "1.2", the name "1.2
            // Sky" is kept as it is, while "Sky" becomes "1.2 Sky". The space in the comparison
            // keeps "1.21 Rain" from passing as a name that begins with "1.2". When either part is
            // empty, trimmed() removes the space left by the join.
            const bool named =
                !domain->SemanticIndex().isEmpty() &&
                (name == domain->SemanticIndex() || name.startsWith(domain->SemanticIndex() + u' '));
            Add(QStringLiteral("semantic-domain"), nullptr,
                named ? name : QStringList{domain->SemanticIndex(), name}.join(u' ').trimmed());
        }
    } else if (const auto* pictures = dynamic_cast<const TWdPictureFields*>(field)) {
        for (int i = 0; i < pictures->Count(); ++i)
            Add(QStringLiteral("picture"), nullptr, pictures->Items(i)->RawData());
    } else if (const auto* files = dynamic_cast<const TWdFilesField*>(field)) {
        for (int i = 0; i < files->Count(); ++i) {
            Add(QStringLiteral("file"), nullptr, files->Items(i)->Filename());
            AddTexts(QStringLiteral("file-caption"), files->Items(i)->Captions());
        }
    } else if (const auto* multiform = dynamic_cast<const TWdMultiformField*>(field)) {
        // The tag keeps fields of one type apart: a custom field with the tag "xy" gets the type
        // "custom:xy", and one without a tag stays "custom".
        QString type = TypeName(field->FieldType());
        if (!multiform->Tag().isEmpty())
            type += u':' + multiform->Tag();
        for (int i = 0; i < multiform->Count(); ++i)
            Add(type, multiform->Items(i)->FLang, multiform->Items(i)->FText);
    }
}

// The order of the calls is the order of the output: part of speech, the fields before the
// definition, gloss, definition, reversal, then the remaining fields. Moving a call changes both
// the JSON and the text.
QJsonObject DumpSense(const TWdSense* sense) {
    QJsonObject object;
    if (!sense->SenseNumber().isEmpty())
        object.insert(QStringLiteral("number"), sense->SenseNumber());
    TFieldDumper dumper;
    for (int i = 0; i < sense->PartOfSpeech().Count(); ++i)
        dumper.Add(QStringLiteral("part-of-speech"), sense->PartOfSpeech().Items(i)->FLang,
                   sense->PartOfSpeech().Items(i)->FText);
    dumper.AddFields(sense->FieldsBeforeDefOrNull());
    dumper.AddTexts(QStringLiteral("gloss"), sense->Gloss());
    // A sense may have no definition list, and likewise no reversal or subsense list; the getter
    // then gives null, which must be tested before the list is used.
    if (const TWdLangTextList* definitions = sense->DefinitionOrNull())
        dumper.AddTexts(QStringLiteral("definition"), *definitions);
    if (const TWdLangTextList* reversals = sense->ReversalOrNull())
        dumper.AddTexts(QStringLiteral("reversal"), *reversals);
    dumper.AddFields(sense->FieldsOrNull());
    object.insert(QStringLiteral("fields"), dumper.Take());
    // Each subsense is dumped by this same function, so it can have subsenses of its own. The key
    // is missing when there is no list, which AppendSubsenses reads as an empty one.
    if (const TWdSenses* subsenses = sense->SubsensesOrNull()) {
        QJsonArray list;
        for (const TWdSense* subsense : subsenses->List())
            list.append(DumpSense(subsense));
        object.insert(QStringLiteral("subsenses"), list);
    }
    return object;
}

QJsonObject DumpEntry(const TWdEntry* entry) {
    QJsonObject object{{QStringLiteral("name"), entry->Name()},
                       {QStringLiteral("index"), entry->EntryIndex()}};
    const TWdEntryRecord* record = entry->ParentRecord();
    // The homonym number belongs to the record, so it is given for the main entry only and not
    // repeated on its subentries. A number of 0 leaves the key out.
    if (entry->IsMainEntry() && record && record->HomonymIndex() > 0)
        object.insert(QStringLiteral("homonym"), record->HomonymIndex());
    TFieldDumper names;
    names.Add(QStringLiteral("lexical-form"), nullptr, entry->LexicalNameWithFormatting());
    names.Add(QStringLiteral("citation-form"), nullptr, entry->CitationFormWithFormatting());
    // The alternatives share the type "lexical-form" with the main form above; what marks them is
    // their writing system, which the main form is given without.
    if (const TWdEntryNames* alternatives = entry->NamesOrNull())
        for (int i = 0; i < alternatives->Count(); ++i)
            names.Add(QStringLiteral("lexical-form"), alternatives->Items(i)->Language(),
                      alternatives->Items(i)->Name());
    names.Add(QStringLiteral("sound"), nullptr, entry->SoundFileName());
    names.Add(QStringLiteral("date-created"), nullptr, DateText(entry->DateCreated()));
    names.Add(QStringLiteral("date-modified"), nullptr, DateText(entry->DateModified()));
    if (entry->HasTraits()) {
        // The entry makes its trait list on first request only; it has one here.
        const TWdLabelledTextList& traits = const_cast<TWdEntry*>(entry)->Traits();
        for (int i = 0; i < traits.Count(); ++i)
            names.Add(QStringLiteral("trait"), nullptr,
                      traits.Items(i)->FLabel + u'=' + traits.Items(i)->FText);
    }
    object.insert(QStringLiteral("forms"), names.Take());
    TFieldDumper fields;
    // A fresh dumper keeps the entry's fields out of "forms", which has already been taken.
    fields.AddFields(&entry->Fields());
    object.insert(QStringLiteral("fields"), fields.Take());
    QJsonArray senses;
    for (const TWdSense* sense : entry->Senses().List())
        senses.append(DumpSense(sense));
    object.insert(QStringLiteral("senses"), senses);
    return object;
}

// Declared ahead because AppendItems and AppendEntry call each other when a subentry is nested.
void AppendItems(QString& out, const QJsonArray& items, const QString& indent);

void AppendSubsenses(QString& out, const QJsonObject& sense, const QString& indent) {
    // A missing key reads as an empty array, so a sense without subsenses ends the recursion here.
    for (const QJsonValue& value : sense[QStringLiteral("subsenses")].toArray()) {
        const QJsonObject subsense = value.toObject();
        out += indent + QStringLiteral("subsense\n");
        AppendItems(out, subsense[QStringLiteral("fields")].toArray(), indent + QStringLiteral("  "));
        // Deeper subsenses go two spaces further in, level with the fields of the subsense they
        // belong to.
        AppendSubsenses(out, subsense, indent + QStringLiteral("  "));
    }
}

// Writes a heading line such as "entry abc (homonym 2) #5" and then its contents two spaces
// deeper. The number after "#" is the entry's index.
void AppendEntry(QString& out, const QJsonObject& entry, const QString& indent) {
    out += indent + QStringLiteral("entry ") + entry[QStringLiteral("name")].toString();
    if (entry.contains(QStringLiteral("homonym")))
        out += QStringLiteral(" (homonym %1)").arg(entry[QStringLiteral("homonym")].toInt());
    out += QStringLiteral(" #%1\n").arg(entry[QStringLiteral("index")].toInt());
    AppendItems(out, entry[QStringLiteral("forms")].toArray(), indent + QStringLiteral("  "));
    AppendItems(out, entry[QStringLiteral("fields")].toArray(), indent + QStringLiteral("  "));
    const QJsonArray senses = entry[QStringLiteral("senses")].toArray();
    for (int i = 0; i < senses.size(); ++i) {
        const QJsonObject sense = senses[i].toObject();
        // The first number is the position counted from 1; the sense's own number, when it has
        // one, follows in brackets, as in "sense 2 [1b]".
        out += indent + QStringLiteral("  sense %1").arg(i + 1);
        if (sense.contains(QStringLiteral("number")))
            out += QStringLiteral(" [") + sense[QStringLiteral("number")].toString() + u']';
        out += u'\n';
        AppendItems(out, sense[QStringLiteral("fields")].toArray(), indent + QStringLiteral("    "));
        AppendSubsenses(out, sense, indent + QStringLiteral("    "));
    }
}

void AppendItems(QString& out, const QJsonArray& items, const QString& indent) {
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        // Only a subentry item has the "entry" key. It has no "text", so it must be handled before
        // the line below is built.
        if (item.contains(QStringLiteral("entry"))) {
            AppendEntry(out, item[QStringLiteral("entry")].toObject(), indent);
            continue;
        }
        // An item becomes one line such as "gloss[English]: dog", or "example: ..." without
        // brackets when it has no writing system.
        out += indent + item[QStringLiteral("type")].toString();
        if (item.contains(QStringLiteral("ws")))
            out += u'[' + item[QStringLiteral("ws")].toString() + u']';
        out += QStringLiteral(": ") + item[QStringLiteral("text")].toString() + u'\n';
    }
}

} // namespace

// Follows the display order of the records and does not test IsDisplayed(), so omitted records are
// dumped as well.
QJsonArray DumpEntries(TWdDictionary& dict) {
    QJsonArray entries;
    const TWdEntryRecords& records = dict.Records();
    for (int i = 0; i < records.Count(); ++i)
        entries.append(DumpEntry(records[i]->Entry()));
    return entries;
}

// Takes the array made by DumpEntries and starts each entry at the left margin.
QString DumpEntriesAsText(const QJsonArray& entries) {
    QString out;
    for (const QJsonValue& entry : entries)
        AppendEntry(out, entry.toObject(), QString());
    // Removes the newline after the last line; with no entries the text is empty and stays so.
    out.chop(1);
    return out;
}
