/*
 * Implements a sense and the list that holds senses, which nest: an entry has a list, its senses
 * may have sub-sense lists, and each sense points back to the list that made it. Questions about
 * owner and level climb those back pointers. Field objects may be deferred by a load, so the field
 * accessors first have the owning entry parse them, while dropping and refilling work on the raw
 * pointers. A list either owns its senses or borrows them, and a flag packed into its owner
 * pointer decides whether it deletes them.
 */
#include "core/dictSenseU.h"

#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictLangTextListU.h"
#include "core/dictNameSortU.h"
#include "text/dictWritingSystemU.h"

#include <algorithm>

TWdSense::TWdSense(TWdSenses* parent) : FParent(parent) {
}

TWdSense::~TWdSense() = default;

TWdEntry* TWdSense::ParentEntry() const {
    // Climbs from sub-sense list to sense to that sense's list until a list belongs to an entry.
    // The start is the list that made the sense, so a sense borrowed by another list still finds
    // its own entry. Null when the chain ends without one.
    const TWdSenses* list = FParent;
    while (list && !list->ParentEntry() && list->ParentSense())
        list = list->ParentSense()->Parent();
    return list ? list->ParentEntry() : nullptr;
}

TWdSense* TWdSense::ParentSense() const {
    return FParent ? FParent->ParentSense() : nullptr;
}

int TWdSense::Level() const {
    // Recurses with TWdSenses::Level: an entry's sense is at 0, its sub-sense at 1, and a sense
    // without a list at 0.
    return FParent ? FParent->Level() : 0;
}

QString TWdSense::PartOfSpeechText() const {
    return FPartOfSpeech.FirstText();
}

TWdLangTextList& TWdSense::Definition() {
    if (!FDefinitionList)
        FDefinitionList = std::make_unique<TWdLangTextList>();
    return *FDefinitionList;
}

TWdLangTextList& TWdSense::Reversal() {
    if (!FReversalList)
        FReversalList = std::make_unique<TWdLangTextList>();
    return *FReversalList;
}

void TWdSense::EnsureFields() const {
    // Deferral is settled for the whole entry, not per sense; a sense that no entry owns has
    // nothing to parse. The parse may create either field list, so callers read the pointers only
    // after this.
    if (const TWdEntry* entry = ParentEntry())
        entry->EnsureFields();
}

const TWdFieldObjects* TWdSense::FieldsOrNull() const {
    EnsureFields();
    return FFields.get();
}

const TWdFieldObjects* TWdSense::FieldsBeforeDefOrNull() const {
    EnsureFields();
    return FFieldsBeforeDef.get();
}

std::array<const TWdFieldObjects*, 2> TWdSense::FieldLists() const {
    EnsureFields();
    return {FFieldsBeforeDef.get(), FFields.get()};
}

void TWdSense::DropDeferredFields() {
    // Uses the members directly, since the accessors would first parse the very fields being
    // dropped. Sub-entries are handled before their list. A list may be destroyed here, so
    // references from Fields() or FieldsBeforeDef() must not be held across this call.
    for (std::unique_ptr<TWdFieldObjects>* fields : {&FFieldsBeforeDef, &FFields}) {
        if (!*fields)
            continue;
        (*fields)->ForEachSubEntry([](TWdEntry* sub) { sub->DropDeferredFields(); }, true);
        (*fields)->DropDeferredFields();
        // Most lists held only what is dropped; the parse of the deferred fields makes them again.
        if ((*fields)->IsEmpty())
            fields->reset();
    }
    if (FSubsenses)
        for (TWdSense* subsense : FSubsenses->List())
            subsense->DropDeferredFields();
}

namespace {
bool TakeParsedSenses(TWdSenses* kept, TWdSenses* parsed) {
    // A missing list counts as an empty one. When the counts differ the senses cannot be paired by
    // position, so none of them takes anything.
    const int count = kept ? kept->Count() : 0;
    if (count != (parsed ? parsed->Count() : 0))
        return false;
    bool matched = true;
    // The &= does not short-circuit: later senses still take their fields after one has failed to
    // match.
    for (int i = 0; i < count; ++i)
        matched &= kept->Items(i)->TakeParsedFields(*parsed->Items(i));
    return matched;
}
} // namespace

bool TWdSense::TakeParsedFields(TWdSense& parsed) {
    const auto pair = [](TWdEntry* kept, TWdEntry* parsedEntry) { kept->TakeParsedFields(*parsedEntry); };
    bool matched = true;
    // A list absent from the parse leaves the kept one as it is and does not count as a mismatch.
    // A kept list that DropDeferredFields removed is made again before it takes the parsed fields.
    const auto take = [&](std::unique_ptr<TWdFieldObjects>& own, std::unique_ptr<TWdFieldObjects>& other) {
        if (!other)
            return;
        if (!own)
            own = std::make_unique<TWdFieldObjects>(nullptr, this);
        matched &= own->TakeParsedFields(*other, pair);
    };
    take(FFieldsBeforeDef, parsed.FFieldsBeforeDef);
    take(FFields, parsed.FFields);
    // The call stands left of && so that the sub-senses are refilled even when this sense's own
    // lists did not match.
    return TakeParsedSenses(FSubsenses.get(), parsed.FSubsenses.get()) && matched;
}

TWdFieldObjects& TWdSense::Fields() {
    // Comes before the null test because the parse may itself create the list.
    EnsureFields();
    if (!FFields)
        FFields = std::make_unique<TWdFieldObjects>(nullptr, this);
    return *FFields;
}

TWdFieldObjects& TWdSense::FieldsBeforeDef() {
    EnsureFields();
    if (!FFieldsBeforeDef)
        FFieldsBeforeDef = std::make_unique<TWdFieldObjects>(nullptr, this);
    return *FFieldsBeforeDef;
}

TWdSenses& TWdSense::Subsenses() {
    if (!FSubsenses)
        FSubsenses = std::make_unique<TWdSenses>(nullptr, this);
    return *FSubsenses;
}

bool TWdSense::HasDefinitions() const {
    // Definition() creates the list on mere access, so an existing but empty list counts as no
    // definition.
    return FDefinitionList && !FDefinitionList->IsEmpty();
}

bool TWdSense::HasGlossOrDefinitions() const {
    return HasDefinitions() || FGlossList.HasText();
}

bool TWdSense::HasFields() const {
    EnsureFields();
    return FFields && !FFields->IsEmpty();
}

bool TWdSense::HasFieldsBeforeDef() const {
    EnsureFields();
    return FFieldsBeforeDef && !FFieldsBeforeDef->IsEmpty();
}

bool TWdSense::HasReversal() const {
    return FReversalList && !FReversalList->IsEmpty();
}

bool TWdSense::HasSubsenses() const {
    return FSubsenses && FSubsenses->Count() > 0;
}

bool TWdSense::HasSubEntries() const {
    const auto lists = FieldLists();
    return std::any_of(lists.begin(), lists.end(),
                       [](const TWdFieldObjects* fields) { return fields && fields->HasSubEntries(); });
}

bool TWdSense::HasPictures() const {
    EnsureFields();
    // The sense's own lists come first, then the sub-senses recursively, then the entries inside
    // sub-entry fields; the first picture found ends the search.
    if ((FFields && FFields->HasPictures()) || (FFieldsBeforeDef && FFieldsBeforeDef->HasPictures()))
        return true;
    if (FSubsenses)
        for (int i = 0; i < FSubsenses->Count(); ++i)
            if (FSubsenses->Items(i)->HasPictures())
                return true;
    for (const TWdFieldObjects* fields : FieldLists())
        for (int i = 0; fields && i < fields->Count(); ++i)
            if (const auto* sub = dynamic_cast<const TWdSubEntry*>(fields->Items(i)))
                if (sub->Entry() && sub->Entry()->Fields().HasPictures())
                    return true;
    return false;
}

bool TWdSense::HasVideo() const {
    EnsureFields();
    // Asks this sense's own two lists and does not descend into the sub-senses.
    return (FFields && FFields->HasVideo()) || (FFieldsBeforeDef && FFieldsBeforeDef->HasVideo());
}

bool TWdSense::IsEmpty() const {
    // The gloss and definition tests come first, so a sense that has either is answered without
    // parsing deferred fields. A part of speech, a reversal or sub-senses do not count: a sense
    // with only those is empty.
    return FGlossList.IsEmpty() && !HasDefinitions() && !HasFields() && !HasFieldsBeforeDef() &&
           FSenseNumber.isEmpty();
}

QString TWdSense::GlossTextForSearch(const TWdWritingSystem* lang) const {
    QString text;
    if (HasDefinitions())
        text = FDefinitionList->Texts(lang);
    // The gloss also steps in when definitions exist but give no text for `lang`. Then "house ;
    // home" is returned as "house, home".
    if (text.isEmpty())
        text = FGlossList.Texts(lang);
    return text.replace(QStringLiteral(" ; "), QStringLiteral(", "));
}

TWdSenses::TWdSenses(TWdEntry* parentEntry, TWdSense* parentSense)
    : FOwner(parentSense ? reinterpret_cast<uintptr_t>(parentSense) | kSenseOwner
                         : reinterpret_cast<uintptr_t>(parentEntry)) {
    // The flags take the two lowest bits, so both types need an alignment of at least 4 for those
    // address bits to be zero. With neither parent given, FOwner is 0 and both parent getters
    // return null.
    static_assert(alignof(TWdEntry) > kFlags && alignof(TWdSense) > kFlags);
    Q_ASSERT(!parentEntry || !parentSense);
}

int TWdSenses::Level() const {
    const TWdSense* sense = ParentSense();
    return sense ? sense->Level() + 1 : 0;
}

TWdSenses::~TWdSenses() {
    FreeOwned();
}

void TWdSenses::FreeOwned() {
    if (OwnsSenses())
        for (TWdSense* sense : FList)
            delete sense;
    // Dropping the flag prevents a second deletion and lets a cleared list take owned or borrowed
    // senses afresh. FList still holds the dead pointers here, so a caller that goes on using the
    // list must empty it, as Clear does.
    FOwner &= ~kOwnsSenses;
}

TWdSense* TWdSenses::Add() {
    // A list becomes an owner with its first created sense; if it already held borrowed ones, they
    // would be deleted with it.
    Q_ASSERT(OwnsSenses() || FList.empty());
    // The unique_ptr keeps the sense from leaking if push_back throws; it lets go only once the
    // list is marked as owner.
    auto sense = std::make_unique<TWdSense>(this);
    FList.push_back(sense.get());
    FOwner |= kOwnsSenses;
    return sense.release();
}

TWdSense* TWdSenses::Add(TWdSense* sense) {
    Q_ASSERT(!OwnsSenses());
    // The sense's own parent is not changed, so ParentEntry() still leads to the entry it came
    // from.
    FList.push_back(sense);
    return sense;
}

void TWdSenses::Remove(TWdSense* sense) {
    // Only borrowed senses leave a list: an owned one would be lost.
    Q_ASSERT(!OwnsSenses());
    // Takes out the first occurrence only; a sense not in the list is ignored.
    const auto it = std::find(FList.begin(), FList.end(), sense);
    if (it != FList.end())
        FList.erase(it);
}

int TWdSenses::IndexOf(const TWdSense* sense) const {
    const auto it = std::find(FList.begin(), FList.end(), sense);
    return it == FList.end() ? -1 : int(it - FList.begin());
}

void TWdSenses::Clear() {
    FreeOwned();
    FList.clear();
}

bool TWdSenses::IsEntryReferenced(const TWdEntry* entry) const {
    return std::any_of(FList.begin(), FList.end(),
                       [entry](const TWdSense* sense) { return sense->ParentEntry() == entry; });
}

void TWdSenses::Sort(const TWdWritingSystem* writingSystem) {
    SortByName(FList, writingSystem, [](const TWdSense* sense) {
        const TWdEntry* entry = sense->ParentEntry();
        // A sense without an entry sorts under an empty name.
        return entry ? entry->Name() : QString();
    });
}

TWdPartOfSpeechSenseNumberMode TWdSenses::PartOfSpeechSenseNumberMode() const {
    auto mode = TWdPartOfSpeechSenseNumberMode::psmNoSN;
    QString firstPartOfSpeech;
    for (const TWdSense* sense : FList) {
        QString number = sense->SenseNumber();
        // "1 a" counts as "1", while "10" stays as it is because the blank is part of the test.
        if (number.startsWith(QStringLiteral("1 ")))
            number = QStringLiteral("1");
        const QString partOfSpeech = sense->PartOfSpeechText();
        // Each "1" starts a new run and sets the part of speech that later numbers are compared
        // with. Noun 1, noun 2, verb 1 gives psmOnePSManySN; noun 1, verb 2 returns psmOneSNOnePS
        // at once, since the part of speech changed while the numbering ran on. Without any
        // numbers the result stays psmNoSN.
        if (number == u"1") {
            firstPartOfSpeech = partOfSpeech;
            mode = TWdPartOfSpeechSenseNumberMode::psmOnePSManySN;
        } else if (!number.isEmpty() && !partOfSpeech.isEmpty() && partOfSpeech != firstPartOfSpeech) {
            return TWdPartOfSpeechSenseNumberMode::psmOneSNOnePS;
        }
    }
    return mode;
}

const QString& TWdSense::KovaId() const {
    // Static, so that the returned reference outlives the call when the sense has no id.
    static const QString none;
    return FKovaId ? *FKovaId : none;
}

void TWdSense::SetKovaId(const QString& id) {
    // An empty id allocates nothing when none is set, but overwrites one that is.
    if (FKovaId)
        *FKovaId = id;
    else if (!id.isEmpty())
        FKovaId = std::make_unique<QString>(id);
}
