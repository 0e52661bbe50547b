/*
 * Turns the ids stored in relations into links to entries, once both id tables are filled. Each id
 * is tried as an entry first and then as a sense, which leads to the entry holding it. A resolved
 * component relation further changes the component: the entry that named it is hung there as a
 * sub-entry or listed as a variant.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictLangTextListU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "files/dictKovaFileParserU.h"

using namespace Qt::StringLiterals;

void TWdKovaFileParser::ResolveRelationLinks(TWdProgress*) {
    FSenseTable.clear();
    // When two senses share an id, the first one keeps it.
    for (TWdSense* sense : Dictionary()->Senses())
        if (!sense->KovaId().isEmpty() && !FSenseTable.contains(sense->KovaId()))
            FSenseTable.insert(sense->KovaId(), sense);
    if (FEntryTable.isEmpty())
        BuildEntryTable();
    for (TWdFieldObject* object : FRelations) {
        if (auto* refs = dynamic_cast<TWdCrossRefs*>(object)) {
            TWdEntry* holder = object->Parent()->Entry();
            for (int i = 0; i < refs->Count(); ++i) {
                TWdRelation* relation = refs->Items(i);
                // Skipping linked relations means a repeated call does not hang the same complex
                // form twice; unresolved ones are tried again.
                if (relation->Link())
                    continue;
                ResolveRelation(relation);
                if (relation->RelationType() == u"_component-lexeme" && relation->Link() && holder)
                    ConnectComponent(relation, holder);
            }
        } else if (auto* functions = dynamic_cast<TWdLexicalFunctions*>(object)) {
            for (int i = 0; i < functions->Count(); ++i)
                for (int j = 0; j < functions->Items(i)->Count(); ++j)
                    ResolveRelation(functions->Items(i)->SubItems(j));
        }
    }
}

void TWdKovaFileParser::ResolveRelation(TWdRelation* relation) {
    const QString& id = relation->KovaId();
    TWdEntry* target = FEntryTable.value(id);
    if (!target)
        target = EntryOfSenseId(id);
    if (!target) {
        // An unknown id becomes the visible text, and no link is set.
        relation->SetText(id);
        return;
    }
    // The name as written, as a marker database's reference holds it: the plain name keeps "<" as "&lt;",
    // which the pages would escape a second time.
    QString text = target->NameWithFormatting();
    if (text.isEmpty())
        text = target->Name();
    // The homonym number is part of the text: a target "bank" with index 2 reads "bank 2".
    if (const TWdEntryRecord* record = target->ParentRecord(); record && record->HasHomonymIndex())
        text += u' ' + QString::number(record->HomonymIndex());
    relation->SetText(text);
    relation->SetLink(target);
}

TWdEntry* TWdKovaFileParser::EntryOfSenseId(const QString& id) const {
    const TWdSense* sense = FSenseTable.value(id);
    return sense ? sense->ParentEntry() : nullptr;
}

// The link runs from the holder to its component, but the hanging goes the other way: if
// "blackbird" names "bird", it is "bird" that receives "blackbird".
void TWdKovaFileParser::ConnectComponent(TWdRelation* relation, TWdEntry* holder) {
    TWdEntry* component = relation->Link();
    if (!relation->HasTraits())
        return;
    const TWdLabelledTextList& traits = relation->Traits();
    if (traits.HasValue(u"complex-form-type"_s)) {
        // Only a trait of exactly "true" hangs the complex form, so components not marked as
        // primary do not receive it.
        if (traits.Texts(u"is-primary"_s) != u"true")
            return;
        // A complex form that names itself, or an entry hung under it, as its component would loop.
        if (WouldMakeCycle(component, holder)) {
            ++FSkippedCycles;
            return;
        }
        TWdSenses& senses = component->Senses();
        // The sub-entry goes to the component's last sense, or to the entry's own fields when it
        // has no senses.
        TWdFieldObjects& list = senses.Count() > 0 ? senses.LastSense()->Fields() : component->Fields();
        TWdSubEntry* sub = list.AddSubEntry(holder->KovaId());
        // The holder is an entry that exists in its own right, so destroying the sub-entry must
        // not delete it.
        sub->SetFreeEntryOnDestroy(false);
        sub->SetEntry(holder);
    } else if (traits.HasValue(u"variant-type"_s)) {
        // A variant is added by name alone, without hanging the entry, so the cycle test is not
        // needed here.
        component->Fields().AddVariant(holder->LexicalName());
    }
}
