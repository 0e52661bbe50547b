/*
 * Holds the data of a lexical entry: its names, senses, fields and rarely used extras, along with
 * the lists that own or borrow entries. Each name is set once with its formatting codes and stored
 * in a plain form as well. Fields may still be deferred after a load, so code that needs them goes
 * through Fields() or EnsureFields(), which leave the parsing to the parent record. Code that
 * reads FFields directly sees the list as it stands. The media check runs once per entry and
 * changes what HasSound() reports.
 */
#include "core/dictEntryU.h"

#include "core/dictFieldObjectsU.h"
#include "core/dictLexiconU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictNameSortU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "text/dictFormattingCodesU.h"
#include "text/dictWritingSystemU.h"

#include <algorithm>

void TWdEntryName::SetLexicalName(const QString& text) {
    FLexicalNameFmt = text;
    // Without a parent entry there is no lexicon to supply style tags, so the plain form is then
    // the text as given, codes included.
    FLexicalName = FParent && FParent->Entry() ? FParent->Entry()->RemoveFormattingCodes(text) : text;
}

void TWdEntryName::SetCitationForm(const QString& text) {
    FCitationFormFmt = text;
    FCitationForm = FParent && FParent->Entry() ? FParent->Entry()->RemoveFormattingCodes(text) : text;
}

TWdEntryName* TWdEntryNames::GetFromLanguage(const TWdWritingSystem* language) const {
    for (const auto& name : FList)
        if (name->Language() == language)
            return name.get();
    return nullptr;
}

// Keeps one name per writing system: a second call with the same language overwrites the lexical
// form and leaves the citation form alone.
TWdEntryName* TWdEntryNames::Add(TWdWritingSystem* language, const QString& lexicalName) {
    TWdEntryName* name = GetFromLanguage(language);
    if (!name) {
        FList.push_back(std::make_unique<TWdEntryName>(this, language));
        name = FList.back().get();
    }
    name->SetLexicalName(lexicalName);
    return name;
}

TWdEntryName* TWdEntryNames::AddCitationForm(TWdWritingSystem* language, const QString& citationForm) {
    TWdEntryName* name = GetFromLanguage(language);
    // Add is called only for a missing name, because on an existing one it would replace the
    // lexical form with an empty string.
    if (!name)
        name = Add(language, QString());
    name->SetCitationForm(citationForm);
    return name;
}

TWdEntry::TWdEntry(TWdEntryRecord* parentRecord)
    : FSenses(this, nullptr), FParentRecord(parentRecord), FFields(this, nullptr) {
}

// Defaulted here because the header only forward-declares TWdLabelledTextList, and deleting the
// extras needs its full type.
TWdEntry::~TWdEntry() = default;

void TWdEntry::EnsureFields() const {
    if (FParentRecord)
        FParentRecord->EnsureFields();
}

void TWdEntry::DropDeferredFields() {
    // Works on FFields directly, since Fields() would first parse the very fields that are to be
    // dropped.
    FFields.ForEachSubEntry([](TWdEntry* sub) { sub->DropDeferredFields(); }, true);
    FFields.DropDeferredFields();
    for (TWdSense* sense : FSenses.List())
        sense->DropDeferredFields();
}

bool TWdEntry::TakeParsedFields(TWdEntry& parsed) {
    bool matched = FFields.TakeParsedFields(
        parsed.FFields, [](TWdEntry* kept, TWdEntry* other) { kept->TakeParsedFields(*other); });
    // Senses are paired by position, so unequal counts, say 3 against 2, end the work before an
    // index could run past the shorter list. The entry's own fields have been taken by then.
    if (FSenses.Count() != parsed.FSenses.Count())
        return false;
    for (int i = 0; i < FSenses.Count(); ++i)
        matched &= FSenses.Items(i)->TakeParsedFields(*parsed.FSenses.Items(i));
    return matched;
}

void TWdEntry::Clear() {
    // Fields first: sub-entries own entries whose senses may be listed elsewhere in this entry.
    FFields.Clear();
    FSenses.Clear();
    FNames.reset();
    FExtras.reset();
    FSoundFile.clear();
    // Reset with the contents, or the media check would skip whatever is parsed into this entry
    // next.
    FImagesAndSoundsChecked = false;
    FHasSound = false;
    FLexicalName.clear();
    FCitationForm.clear();
    FDateModified = 0;
    FEntryIndex = -1;
    FMainEntryIndex = -1;
}

QString TWdEntry::Name() const {
    if (!FCitationForm.isEmpty())
        return FCitationForm;
    if (!FLexicalName.isEmpty())
        return FLexicalName;
    return FNames && FNames->Count() > 0 ? FNames->Items(0)->Name() : QString();
}

// The accessors fall back to the plain forms, so an entry without codes gives the same text as
// Name().
QString TWdEntry::NameWithFormatting() const {
    if (!CitationFormWithFormatting().isEmpty())
        return CitationFormWithFormatting();
    if (!LexicalNameWithFormatting().isEmpty())
        return LexicalNameWithFormatting();
    return FNames && FNames->Count() > 0 ? FNames->Items(0)->NameWithFormatting() : QString();
}

void TWdEntry::SetLexicalName(const QString& text) {
    FLexicalName = RemoveFormattingCodes(text);
    SetFormatted(FLexicalName, text, &TExtras::LexicalNameFmt);
}

void TWdEntry::SetCitationForm(const QString& text) {
    FCitationForm = RemoveFormattingCodes(text);
    SetFormatted(FCitationForm, text, &TExtras::CitationFormFmt);
}

// `slot` selects the lexical or the citation form in the extras. When the new text has no codes,
// an earlier formatted form must be emptied, or it would still be returned in place of the new
// name; extras are not created just for that.
void TWdEntry::SetFormatted(const QString& plain, const QString& text, QString TExtras::*slot) {
    if (text != plain)
        Extras().*slot = text;
    else if (FExtras)
        (FExtras.get()->*slot).clear();
}

// A formatted form is kept only when it differs from the plain one, so it is never empty when kept.
const QString& TWdEntry::LexicalNameWithFormatting() const {
    return FExtras && !FExtras->LexicalNameFmt.isEmpty() ? FExtras->LexicalNameFmt : FLexicalName;
}

const QString& TWdEntry::CitationFormWithFormatting() const {
    return FExtras && !FExtras->CitationFormFmt.isEmpty() ? FExtras->CitationFormFmt : FCitationForm;
}

TWdEntry::TExtras& TWdEntry::Extras() {
    if (!FExtras)
        FExtras = std::make_unique<TExtras>();
    return *FExtras;
}

// The const getters return a shared empty value when there are no extras, so reading does not
// allocate them.
const QString& TWdEntry::KovaId() const {
    static const QString none;
    return FExtras ? FExtras->KovaId : none;
}

const QUuid& TWdEntry::Guid() const {
    static const QUuid none;
    return FExtras ? FExtras->Guid : none;
}

const std::vector<TWdIndexRecord*>& TWdEntry::IndexRecords() const {
    static const std::vector<TWdIndexRecord*> none;
    return FExtras ? FExtras->IndexRecords : none;
}

QString TWdEntry::RemoveFormattingCodes(const QString& text) const {
    // Most forms carry no code at all; skip the pattern work for them.
    if (!text.contains(u'|') && !text.contains(u'<') && !text.contains(u'>'))
        return text;
    TWdLexicon* dict = Dictionary();
    // The leading `::` picks the free function; without it the call would look for this member
    // again. An entry without a lexicon passes no user style tags.
    return ::RemoveFormattingCodes(text, dict ? dict->UserStyleTags() : QStringList());
}

TWdEntryNames& TWdEntry::Names() {
    if (!FNames)
        FNames = std::make_unique<TWdEntryNames>(this);
    return *FNames;
}

bool TWdEntry::IsMainEntry() const {
    // An entry without a record counts as a main entry.
    return !FParentRecord || FParentRecord->Entry() == this;
}

TWdLexicon* TWdEntry::Dictionary() const {
    return FParentRecord ? FParentRecord->Dictionary() : nullptr;
}

const TWdDictionarySource* TWdEntry::Source() const {
    const TWdLexicon* dict = Dictionary();
    return dict ? &dict->Source() : nullptr;
}

TWdLabelledTextList& TWdEntry::Traits() {
    TExtras& extras = Extras();
    if (!extras.Traits)
        extras.Traits = std::make_unique<TWdLabelledTextList>();
    return *extras.Traits;
}

bool TWdEntry::HasTraits() const {
    return FExtras && FExtras->Traits && FExtras->Traits->Count() > 0;
}

bool TWdEntry::HasSound() const {
    return FImagesAndSoundsChecked ? FHasSound : !FSoundFile.isEmpty();
}

namespace {
/// Checks a sense's own lists, then its sub-senses'; true when some sound was found.
bool CheckSenseMedia(TWdSense* sense, const QString& rootPath) {
    // Results are gathered with `|=` rather than `||`, because each list must be checked for
    // missing files even after a sound was found.
    bool found = false;
    if (sense->FieldsOrNull())
        found |= sense->Fields().CheckIfImagesAndSoundsExist(rootPath);
    if (sense->FieldsBeforeDefOrNull())
        found |= sense->FieldsBeforeDef().CheckIfImagesAndSoundsExist(rootPath);
    if (sense->SubsensesOrNull())
        for (int i = 0; i < sense->Subsenses().Count(); ++i)
            found |= CheckSenseMedia(sense->Subsenses().Items(i), rootPath);
    return found;
}
} // namespace

void TWdEntry::CheckIfImagesAndSoundsExist(const QString& rootPath) {
    if (FImagesAndSoundsChecked)
        return;
    // Set first: a Kova sub-entry may point back at an entry that is being checked.
    FImagesAndSoundsChecked = true;
    bool found = false;
    if (!FSoundFile.isEmpty()) {
        // A sound file that does not resolve is forgotten, so SoundFileName() is empty from then
        // on.
        if (::GetFullSoundFilename(FSoundFile, rootPath).isEmpty())
            FSoundFile.clear();
        else
            found = true;
    }
    // FFields is read directly below, and the flag set above rules out a second pass, so deferred
    // fields must be parsed now to be checked at all.
    EnsureFields();
    found |= FFields.CheckIfImagesAndSoundsExist(rootPath);
    for (int i = 0; i < FSenses.Count(); ++i)
        found |= CheckSenseMedia(FSenses.Items(i), rootPath);
    // Stored only at the end; a HasSound() call made during the check still gets false.
    FHasSound = found;
}

QString TWdEntry::MorphologyText() const {
    EnsureFields();
    QString text = FFields.GetFirstMorphologyText();
    // Stops at the first non-empty text. Only the main field list of each top-level sense is read,
    // not its sub-senses.
    for (int i = 0; text.isEmpty() && i < FSenses.Count(); ++i)
        if (const TWdFieldObjects* fields = FSenses.Items(i)->FieldsOrNull())
            text = fields->GetFirstMorphologyText();
    return text;
}

TWdEntry* TWdEntries::Add(const QString& name) {
    // FCreateList owns the entry while FList holds the visible order, so both receive it.
    FCreateList.push_back(std::make_unique<TWdEntry>(FParentRecord));
    TWdEntry* entry = FCreateList.back().get();
    entry->SetLexicalName(name);
    FList.push_back(entry);
    return entry;
}

TWdEntry* TWdEntries::Add(TWdEntry* entry, bool owned) {
    // An owned entry must come from `new` and have no other owner, since this list will delete it.
    if (owned)
        FCreateList.emplace_back(entry);
    FList.push_back(entry);
    return entry;
}

void TWdEntries::Remove(TWdEntry* entry) {
    // Removes the first occurrence only; an entry that is not listed is ignored.
    const auto it = std::find(FList.begin(), FList.end(), entry);
    if (it != FList.end())
        FList.erase(it);
}

int TWdEntries::IndexOf(const TWdEntry* entry) const {
    const auto it = std::find(FList.begin(), FList.end(), entry);
    return it == FList.end() ? -1 : int(it - FList.begin());
}

void TWdEntries::Clear() {
    FList.clear();
    // Destroys the owned entries, so pointers obtained from Add(name) end here; borrowed entries
    // live on.
    FCreateList.clear();
}

void TWdEntries::Sort(const TWdWritingSystem* writingSystem) {
    SortByName(FList, writingSystem, [](const TWdEntry* entry) { return entry->Name(); });
}

std::vector<TWdEntry*> TWdEntry::SubEntries() const {
    std::vector<TWdEntry*> entries;
    const auto add = [&entries](TWdEntry* entry) { entries.push_back(entry); };
    // Goes through Fields(), so deferred fields are parsed before the walk. An entry met under two
    // fields is listed twice.
    Fields().ForEachSubEntry(add);
    for (const TWdSense* sense : Senses().List())
        for (const TWdFieldObjects* fields : sense->FieldLists())
            if (fields)
                fields->ForEachSubEntry(add);
    return entries;
}
