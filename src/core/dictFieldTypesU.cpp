/*
 * Records which fields a lexicon uses, keeps its custom-field settings and groups its markers for
 * display. Usage is collected through AddWritingSystemUsed and the sorted caption and tag lists,
 * and MergeFrom joins two such collections with the same methods. Settings are looked up by tag
 * without regard to case and copied deeply. Marker grouping rests on one fixed table, which
 * supplies the titles, their order and the group of a marker type.
 */
#include "core/dictFieldTypesU.h"

#include "text/dictWritingSystemsU.h"

#include <algorithm>

using enum TWdMarkerType;

QString GetDisplayTag(const QString& tag) {
    QString text = tag;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Removal works anywhere in the text, not just at its start. The underscore step leaves the
    // hyphenated prefixes intact, so "custom-sense-noun_class" becomes "noun class".
    text.remove(QStringLiteral("custom-entry-"));
    text.remove(QStringLiteral("custom-sense-"));
    return text;
}

// ---------------------------------------------------------------------------------------------------------

TWdFieldUsageInfoItem::TWdFieldUsageInfoItem(TWdFieldType fieldType)
    : FFieldType(fieldType), FWritingSystems(std::make_unique<TWdWritingSystems>()) {
}

// Defined here because the header only declares TWdWritingSystems, and unique_ptr needs the full
// type to delete it.
TWdFieldUsageInfoItem::~TWdFieldUsageInfoItem() = default;

// Destroys the items, so pointers obtained from Find() or Items() must not be used afterwards.
void TWdFieldUsageInfo::Clear() {
    FList.clear();
    FUsedLexFns.clear();
    FUsedParadigms.clear();
    FUsedNotes.clear();
    FUsedCustomFields.clear();
}

TWdFieldUsageInfoItem* TWdFieldUsageInfo::Find(TWdFieldType fieldType) const {
    for (const auto& item : FList)
        if (item->FieldType() == fieldType)
            return item.get();
    return nullptr;
}

void TWdFieldUsageInfo::AddWritingSystemUsed(TWdFieldType fieldType, TWdWritingSystem* ws) {
    TWdFieldUsageInfoItem* item = Find(fieldType);
    if (!item) {
        FList.push_back(std::make_unique<TWdFieldUsageInfoItem>(fieldType));
        item = FList.back().get();
    }
    // A null writing system still leaves the item in place, which marks the field type as used
    // without naming a language.
    if (ws && !item->WritingSystems().HasLanguage(ws))
        item->WritingSystems().Add(ws);
}

void TWdFieldUsageInfo::MergeFrom(const TWdFieldUsageInfo& other) {
    for (const auto& theirs : other.FList) {
        // Must be read before the next call, which creates the item; afterwards the type would
        // always look known and the tag would never be copied. A type already present keeps its
        // own tag.
        const bool isNew = Find(theirs->FieldType()) == nullptr;
        // Passing null creates the item even when the other side lists no writing systems for it.
        AddWritingSystemUsed(theirs->FieldType(), nullptr);
        TWdFieldUsageInfoItem* item = Find(theirs->FieldType());
        if (isNew)
            item->SetTag(theirs->Tag());
        for (int i = 0; i < theirs->WritingSystems().Count(); ++i)
            AddWritingSystemUsed(theirs->FieldType(), theirs->WritingSystems().Item(i));
    }
    for (const QString& text : other.FUsedLexFns)
        AddUsedLexFn(text);
    for (const QString& text : other.FUsedParadigms)
        AddUsedParadigm(text);
    for (const QString& text : other.FUsedNotes)
        AddUsedNote(text);
    for (const QString& text : other.FUsedCustomFields)
        AddUsedCustomField(text);
}

void TWdFieldUsageInfo::AddSorted(QStringList& list, const QString& text) {
    // The binary search relies on the list being sorted already, so code that edits it through the
    // non-const accessors must keep the order. With "Ant" and "Syn" present, "Gen" goes in at
    // index 1 and a second "Syn" changes nothing. Case counts: "syn" would be a separate entry.
    const auto at = std::lower_bound(list.begin(), list.end(), text);
    if (at == list.end() || *at != text)
        list.insert(at, text);
}

// ---------------------------------------------------------------------------------------------------------

void TWdCustomFieldSetting::Assign(const TWdCustomFieldSetting& source) {
    // A member added to the class has to be added both here and in Equals, or copies and
    // comparisons will miss it.
    FFieldTag = source.FFieldTag;
    FEnabled = source.FEnabled;
    FDisplayNames.Assign(source.FDisplayNames);
    FDescription = source.FDescription;
    FIsMultiLingual = source.FIsMultiLingual;
}

bool TWdCustomFieldSetting::Equals(const TWdCustomFieldSetting& other) const {
    return FEnabled == other.FEnabled && FFieldTag == other.FFieldTag &&
           FDisplayNames.Equals(other.FDisplayNames) && FDescription == other.FDescription &&
           FIsMultiLingual == other.FIsMultiLingual;
}

QString TWdCustomFieldSetting::GetCaption(const QString& interfaceLang) const {
    const QString caption = FDisplayNames.GetDisplayName(interfaceLang);
    // With no display name, the tag "noun_class" gives the caption "noun class:".
    return caption.isEmpty() ? GetDisplayTag(FFieldTag) + QLatin1Char(':') : caption;
}

bool TWdCustomFieldSetting::IsBuiltInTarnelField() const {
    static const QStringList builtIn = {"ImportResidue",      "import-residue",     "tone",
                                        "cvPattern",          "cv-pattern",         "comment",
                                        "multiform",          "scientific_name",    "scientific-name",
                                        "summary_definition", "summary-definition", "literal_meaning",
                                        "literal-meaning"};
    // This comparison is case-sensitive, unlike the tag lookup in TWdCustomFieldSettings::Find.
    return builtIn.contains(FFieldTag);
}

// ---------------------------------------------------------------------------------------------------------

TWdCustomFieldSetting* TWdCustomFieldSettings::Add(const QString& fieldTag) {
    // Does not check for an existing tag. With duplicates Find returns the earliest one, so use
    // FindOrAdd to keep tags unique.
    FList.push_back(std::make_unique<TWdCustomFieldSetting>());
    FList.back()->SetFieldTag(fieldTag);
    return FList.back().get();
}

TWdCustomFieldSetting* TWdCustomFieldSettings::FindOrAdd(const QString& fieldTag) {
    TWdCustomFieldSetting* setting = Find(fieldTag);
    return setting ? setting : Add(fieldTag);
}

TWdCustomFieldSetting* TWdCustomFieldSettings::Find(const QString& fieldTag) const {
    for (const auto& setting : FList)
        if (setting->FieldTag().compare(fieldTag, Qt::CaseInsensitive) == 0)
            return setting.get();
    return nullptr;
}

bool TWdCustomFieldSettings::IsEnabled(const QString& fieldTag) const {
    const TWdCustomFieldSetting* setting = Find(fieldTag);
    return setting && setting->Enabled();
}

void TWdCustomFieldSettings::Assign(const TWdCustomFieldSettings& source) {
    // Clear() would otherwise empty the source before anything was copied from it.
    if (&source == this)
        return;
    Clear();
    // The empty tag is a placeholder that Assign overwrites. Settings are new objects, so pointers
    // to the former ones are no longer valid.
    for (const auto& original : source.FList)
        Add(QString())->Assign(*original);
}

bool TWdCustomFieldSettings::Equals(const TWdCustomFieldSettings& other) const {
    // Passing both end iterators makes lists of different length unequal instead of reading past
    // the shorter one. Order matters too.
    return std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const auto& a, const auto& b) { return a->Equals(*b); });
}

bool TWdCustomFieldSettings::IsScientificNameType(const QString& type) {
    // Accepts the hyphen, underscore and joined spellings, each with exact case.
    return type == QLatin1String("scientific-name") || type == QLatin1String("scientific_name") ||
           type == QLatin1String("ScientificName");
}

bool TWdCustomFieldSettings::IsLiteralMeaningType(const QString& type) {
    return type == QLatin1String("literal-meaning") || type == QLatin1String("literal_meaning") ||
           type == QLatin1String("LiteralMeaning");
}

// ---------------------------------------------------------------------------------------------------------

namespace {
// The order within Types matters: Build takes the first type as the MarkerType that represents the
// group.
struct TMarkerGroup {
    const char* Title;
    std::initializer_list<TWdMarkerType> Types;
};

// "General" collects every type that no other group names.
const TMarkerGroup kMarkerGroups[] = {
    {"General", {}},
    {"Part of Speech", {sfmPartOfSpeech}},
    {"Glosses and Definitions)", {sfmGloss, sfmDefinition, sfmReversal}},
    {"Examples", {sfmExample, sfmExampleRef, sfmExampleGloss}},
    {"Cross References", {sfmMainEntryCrossRef, sfmCrossRef, sfmCrossRefGloss}},
    {"Lexical Functions", {sfmAntonym, sfmSynonym, sfmLexFunction, sfmLexFunctionValue, sfmLexFunctionGloss}},
    {"Paradigms", {sfmParadigmLabel, sfmParadigmForm, sfmParadigmGloss}},
    {"Encyclopedic Info", {sfmEncyclopedicInfo}},
    {"Variants", {sfmVariantForm, sfmVariantComment}},
    {"Literal Meaning", {sfmLiteralMeaning}},
    {"Etymology", {sfmEtymology, sfmEtymologyGloss}},
    {"Usage", {sfmUsage}},
    {"Only/Restrictions", {sfmRestrictions}},
    {"Notes",
     {sfmNotesAnthro, sfmNotesDiscourse, sfmNotesGrammar, sfmNotesPhonology, sfmNotesQuestions,
      sfmNotesSocioling, sfmNotesGeneral}},
    {"Attached Files", {sfmFile, sfmFileCaption, sfmFileImage}},
};

const TMarkerGroup& GroupOf(TWdMarkerType type) {
    // The first group that lists the type wins, so a type named in two groups would appear in the
    // earlier one only.
    for (const TMarkerGroup& group : kMarkerGroups)
        if (std::find(group.Types.begin(), group.Types.end(), type) != group.Types.end())
            return group;
    // "General" has to remain the first element of the table, because unlisted types such as
    // sfmNone fall back to index 0.
    return kMarkerGroups[0];
}
} // namespace

QString TWdMarkersByCategory::GetGroupTitle(TWdMarkerType type) {
    return QString::fromLatin1(GroupOf(type).Title);
}

void TWdMarkersByCategory::Build(const TWdMarkers& markers) {
    // Items from an earlier Build are destroyed here, along with the pointers callers may hold to
    // them.
    FList.clear();
    for (const TMarkerGroup& group : kMarkerGroups) {
        auto item = std::make_unique<TWdMarkersByCategoryItem>();
        item->Title = QString::fromLatin1(group.Title);
        // "General" lists no types and therefore gets sfmNone.
        item->MarkerType = group.Types.size() > 0 ? *group.Types.begin() : sfmNone;
        for (int i = 0; i < markers.Count(); ++i) {
            TWdMarker* marker = markers[i];
            // GroupOf returns a reference into the table, so comparing addresses identifies the
            // group. An sfmSynonym marker can match only in the "Lexical Functions" pass, whose
            // item carries sfmAntonym as its MarkerType.
            if (!TWdMarkers::IsParadigmMarker(marker->MarkerType()) &&
                &GroupOf(marker->MarkerType()) == &group)
                item->Markers.push_back(marker);
        }
        FList.push_back(std::move(item));
    }
}

// Appends a group with no settings, which the caller fills through the returned pointer. Repeating
// a title makes a second group.
TWdCustomFieldsByCategoryItem* TWdCustomFieldsByCategory::Add(const QString& title, TWdFieldType fieldType) {
    FList.push_back(std::make_unique<TWdCustomFieldsByCategoryItem>());
    FList.back()->Title = title;
    FList.back()->FieldType = fieldType;
    return FList.back().get();
}
