/*
 * Decides whether a record, an entry or a sense matches a text search by name, gloss, example or
 * morphology. The record methods hand the query to the record's entry, the entry asks its
 * top-level senses, and each sense recurses into its sub-senses through AnySense. The walks stop
 * at the first hit, so they tell whether there is a match but not where. The language list decides
 * which glosses and translations are read, and at record level whether text in the lexicon's own
 * language counts.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "core/dictTextMatchU.h"

#include <algorithm>

namespace {

// `withText` governs the example sentence alone; translations in the searched languages are tried
// either way.
bool ExampleMatches(const TWdExample& example, const TWdTextMatcher& search, const TWdSearchLanguages& langs,
                    bool withText) {
    if (withText && search.Matches(example.Text()))
        return true;
    for (const TWdWritingSystem* lang : langs)
        if (const TWdLangText* translation = example.Translations().Find(lang))
            if (search.Matches(translation->FText))
                return true;
    return false;
}

bool FieldsHaveExampleMatch(const TWdFieldObjects& fields, const TWdTextMatcher& search,
                            const TWdSearchLanguages& langs, bool withText) {
    for (int i = 0; i < fields.Count(); ++i) {
        if (fields.Items(i)->FieldType() != TWdFieldType::wdExample)
            continue;
        // The field type test above is what makes this downcast valid, so the two must stay
        // together.
        const auto* examples = static_cast<const TWdExamples*>(fields.Items(i));
        for (int j = 0; j < examples->Count(); ++j)
            if (ExampleMatches(*examples->Items(j), search, langs, withText))
                return true;
    }
    return false;
}

// A null list stands for no senses and gives false, which ends the recursion of the callers at a
// leaf sense.
template <typename TTest> bool AnySense(const TWdSenses* senses, TTest test) {
    if (!senses)
        return false;
    return std::any_of(senses->List().begin(), senses->List().end(),
                       [&](const TWdSense* sense) { return test(*sense); });
}

/// `path` holds the entries from the record's own down to `entry`, so that a sub-entry pointing back
/// at one of them ends the walk instead of repeating it forever.
bool SubEntryNameMatches(const TWdEntry& entry, const TWdTextMatcher& search,
                         std::vector<const TWdEntry*>& path) {
    for (const TWdEntry* sub : entry.SubEntries()) {
        // With A holding B and B holding A, the path is A, B when A turns up again, and A is
        // skipped. Only the current way down is remembered, so an entry reached along two separate
        // branches is walked in both.
        if (std::find(path.begin(), path.end(), sub) != path.end())
            continue;
        if (search.Matches(sub->Name()))
            return true;
        path.push_back(sub);
        const bool found = SubEntryNameMatches(*sub, search, path);
        // Popped before the result is looked at, so the path is back to its earlier state on
        // either outcome.
        path.pop_back();
        if (found)
            return true;
    }
    return false;
}

// Languages are compared by pointer, and a null `lang` counts as not searched.
bool Contains(const TWdSearchLanguages& langs, const TWdWritingSystem* lang) {
    return lang && std::find(langs.begin(), langs.end(), lang) != langs.end();
}

} // namespace

bool TWdSense::IsSearchMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs) const {
    for (const TWdWritingSystem* lang : langs)
        if (search.Matches(GlossTextForSearch(lang)))
            return true;
    return AnySense(SubsensesOrNull(), [&](const TWdSense& sub) { return sub.IsSearchMatch(search, langs); });
}

bool TWdSense::IsExamplesMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs,
                               bool withText) const {
    // A sense can lack some of its field lists, in which case the pointer is null.
    for (const TWdFieldObjects* fields : FieldLists())
        if (fields && FieldsHaveExampleMatch(*fields, search, langs, withText))
            return true;
    return AnySense(SubsensesOrNull(),
                    [&](const TWdSense& sub) { return sub.IsExamplesMatch(search, langs, withText); });
}

bool TWdSense::IsMorphologyMatch(const TWdTextMatcher& search) const {
    for (const TWdFieldObjects* fields : FieldLists())
        if (fields && fields->IsMorphologyMatch(search))
            return true;
    return AnySense(SubsensesOrNull(), [&](const TWdSense& sub) { return sub.IsMorphologyMatch(search); });
}

bool TWdEntry::IsSubEntryNameMatch(const TWdTextMatcher& search) const {
    // Starting the path with this entry also keeps its own name out of the test; only names below
    // it count.
    std::vector<const TWdEntry*> path{this};
    return SubEntryNameMatches(*this, search, path);
}

bool TWdEntry::IsSearchMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs) const {
    return AnySense(&FSenses, [&](const TWdSense& sense) { return sense.IsSearchMatch(search, langs); });
}

bool TWdEntry::IsExamplesMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs,
                               bool withText) const {
    return AnySense(&FSenses,
                    [&](const TWdSense& sense) { return sense.IsExamplesMatch(search, langs, withText); });
}

bool TWdEntry::IsMorphologyMatch(const TWdTextMatcher& search) const {
    // The entry's own fields come first; Fields() may have to parse deferred ones before they can
    // be tested.
    return Fields().IsMorphologyMatch(search) ||
           AnySense(&FSenses, [&](const TWdSense& sense) { return sense.IsMorphologyMatch(search); });
}

bool TWdEntryRecord::IsRecordNameMatch(const TWdTextMatcher& search, TLingSearchOptions) const {
    return search.Matches(RecordName());
}

bool TWdEntryRecord::IsSubEntryNameMatch(const TWdTextMatcher& search, TLingSearchOptions options) const {
    return IsRecordNameMatch(search, options) || FEntry->IsSubEntryNameMatch(search);
}

bool TWdEntryRecord::IsSearchMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs,
                                   TLingSearchOptions) const {
    return FEntry->IsSearchMatch(search, langs);
}

bool TWdEntryRecord::IsExamplesMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs,
                                     TLingSearchOptions) const {
    // Example sentences count only when the lexicon's language is among those searched; without a
    // lexicon, or with only other languages chosen, the translations alone are tried.
    return FEntry->IsExamplesMatch(search, langs, FDict && Contains(langs, FDict->Language()));
}

bool TWdEntryRecord::IsMorphologyMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs,
                                       TLingSearchOptions) const {
    // Morphology has no translations to fall back on, so when the lexicon's language is not
    // searched the answer is false without touching the fields.
    return FDict && Contains(langs, FDict->Language()) && FEntry->IsMorphologyMatch(search);
}
