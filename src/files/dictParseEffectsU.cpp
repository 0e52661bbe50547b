#include "files/dictParseEffectsU.h"

#include "core/dictIndexesU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"

TWdDeferredParseEffects::TWdDeferredParseEffects() = default;
TWdDeferredParseEffects::~TWdDeferredParseEffects() = default;

void TWdDeferredParseEffects::FileAffix(const QString& lexicalForm) {
    // Only a form with a hyphen at one end is an affix; the rest would be dropped when carried out.
    if (lexicalForm.size() >= 2 && (lexicalForm.startsWith(u'-') || lexicalForm.endsWith(u'-'))) {
        FEffects.push_back({TKind::Affix, nullptr, nullptr, {}});
        FEffects.back().Texts.Add(lexicalForm);
    }
}

void TWdDeferredParseEffects::RemoveFromIndexes(TWdEntryRecord* record) {
    FEffects.push_back({TKind::Remove, record, nullptr, {}});
}

void TWdDeferredParseEffects::AddToIndexes(TWdLangTextList& glosses, TWdEntryRecord* record,
                                           TWdSense* sense) {
    // The texts themselves move here: the parser starts the next sense's keys afresh.
    FEffects.push_back({TKind::Index, record, sense, std::move(glosses)});
    glosses.Clear();
}

void TWdDeferredParseEffects::Replay(TWdLexicon& lexicon) {
    for (TEffect& effect : FEffects) {
        switch (effect.Kind) {
        case TKind::Affix:
            lexicon.FileAffix(effect.Texts.FirstText(), true);
            break;
        case TKind::Remove:
            lexicon.Indexes().RemoveRecord(effect.Record);
            break;
        case TKind::Index: {
            // Filed as when the parse met the sense: the record was displayed then, even if a later
            // field omitted it (the removal kept after this one takes it out again).
            const bool displayed = effect.Record->IsDisplayed();
            effect.Record->SetDisplayed(true);
            lexicon.AddToIndexRecords(effect.Texts, effect.Record, effect.Sense);
            effect.Record->SetDisplayed(displayed);
            break;
        }
        }
    }
    // Released, not just emptied: the other shares are still being filed and the load is near its peak.
    std::deque<TEffect>().swap(FEffects);
}
