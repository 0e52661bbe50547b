/*
 * Builds and maintains the ordered field list of one entry or sense. The Add operations either
 * extend the last object or append a new one, so the order of calls decides how fields are
 * grouped. Later passes walk the list by dynamic type to check media, collect file names or match
 * morphology. A sub-entry count and a domain flag let callers skip lists that have nothing for
 * them, and must stay in step with the list. For deferred loading, DropDeferredFields thins the
 * list and TakeParsedFields later fills it up again around the objects that were kept.
 */
#include "core/dictFieldObjectsU.h"

#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictTextMatchU.h"

#include <algorithm>
#include <typeinfo>

using namespace Qt::StringLiterals;

// The owner is stored as an untyped pointer, and FOwnerIsSense is what makes the casts back in
// Entry() and Sense() valid. Both must be set together. At most one argument may be non-null; with
// neither, both accessors return null.
TWdFieldObjects::TWdFieldObjects(TWdEntry* entry, TWdSense* sense)
    : FOwner(sense ? static_cast<void*>(sense) : static_cast<void*>(entry)), FOwnerIsSense(sense != nullptr) {
    Q_ASSERT(!entry || !sense);
}

TWdFieldObjects::~TWdFieldObjects() = default;

template <class T> T* TWdFieldObjects::LastAs() const {
    TWdFieldObject* last = GetLast();
    // The null test has to come first, because typeid on a dereferenced null pointer throws. The
    // exact type match is what makes the static_cast valid.
    return last && typeid(*last) == typeid(T) ? static_cast<T*>(last) : nullptr;
}

// The new object gets this list as its parent. The returned pointer survives later growth of the
// vector, since only the unique_ptrs move and not the objects they hold.
template <class T> T* TWdFieldObjects::Append() {
    FList.push_back(std::make_unique<T>(this));
    return static_cast<T*>(FList.back().get());
}

// Only the very last object is considered, so another kind of field in between ends a run:
// picture, picture, note, picture gives three objects, the first holding two pictures.
template <class T> T* TWdFieldObjects::LastOrAppend() {
    T* last = LastAs<T>();
    return last ? last : Append<T>();
}

void TWdFieldObjects::AddPhoneticForm(const QString& pronunciation) {
    LastOrAppend<TWdPhoneticForms>()->Add(pronunciation);
}

TWdRelation* TWdFieldObjects::AddMainCrossRef(const QString& text) {
    TWdRelation* relation = LastOrAppend<TWdMainCrossRefs>()->Add();
    relation->SetText(text);
    return relation;
}

TWdRelation* TWdFieldObjects::AddCrossReference() {
    return LastOrAppend<TWdCrossRefs>()->Add();
}

void TWdFieldObjects::AddMorphologyInfo(const QString& morphemes) {
    FList.push_back(std::make_unique<TWdMorphologyInfo>(this, morphemes));
}

// Each note becomes an object of its own, even directly after another note, so that it keeps its
// own tag. Its text is stored with a null writing system.
void TWdFieldObjects::AddNotes(const QString& tag, const QString& text) {
    TWdNote* note = Append<TWdNote>();
    note->SetTag(tag);
    note->Add(nullptr, text);
}

TWdVariant* TWdFieldObjects::AddVariant(const QString& text) {
    // Tested before LastOrAppend, so that text without any parts does not leave an empty variants
    // object behind. Callers must expect null in that case.
    if (SplitFieldText(text, u',', u';').isEmpty())
        return nullptr;
    return LastOrAppend<TWdVariants>()->Add(text);
}

// Applies to the variant added last, and only while the variants object is still the last field.
// After any other field, or with no variant, the comment is dropped without notice.
void TWdFieldObjects::AddVariantComment(TWdWritingSystem* lang, const QString& text) {
    if (const TWdVariants* variants = LastAs<TWdVariants>())
        if (TWdVariant* variant = variants->Last())
            variant->Comments().SetTexts(lang, text);
}

void TWdFieldObjects::AddEtymology(const QString& text) {
    LastOrAppend<TLingEtymologyList>()->Add(text);
}

// Like a variant comment, the gloss must follow its etymology directly; once another kind of field
// has been added it is ignored.
void TWdFieldObjects::AddEtymologyGloss(TWdWritingSystem* lang, const QString& text) {
    if (const TLingEtymologyList* list = LastAs<TLingEtymologyList>())
        if (TLingEtymology* etymology = list->Last())
            etymology->Gloss().SetTexts(lang, text);
}

TWdParadigm* TWdFieldObjects::AddParadigm(const QString& caption) {
    return LastOrAppend<TWdParadigms>()->Add(caption);
}

void TWdFieldObjects::AddBibliography(TWdWritingSystem* lang, const QString& text) {
    LastOrAppend<TWdBibliography>()->Add(lang, text);
}

void TWdFieldObjects::AddPartOfSpeech(TWdWritingSystem* lang, const QString& text) {
    LastOrAppend<TWdPartOfSpeech>()->Add(lang, text);
}

void TWdFieldObjects::AddLiteralMeaning(TWdWritingSystem* lang, const QString& text) {
    LastOrAppend<TWdLiteralMeaning>()->Add(lang, text);
}

void TWdFieldObjects::AddRestrictions(TWdWritingSystem* lang, const QString& text) {
    LastOrAppend<TWdRestrictions>()->Add(lang, text);
}

void TWdFieldObjects::AddEncyclopedicInfo(TWdWritingSystem* lang, const QString& text) {
    TWdEncycInfo* info = LastAs<TWdEncycInfo>();
    // One object holds at most one non-empty text per writing system. English, French, English
    // therefore gives two objects: the first with English and French, the second with the later
    // English text.
    if (!info || !info->Texts(lang).isEmpty())
        info = Append<TWdEncycInfo>();
    info->Add(lang, text);
}

void TWdFieldObjects::AddUsage(TWdWritingSystem* lang, const QString& text) {
    TWdUsage* usage = LastOrAppend<TWdUsage>();
    // A repeated writing system extends its text instead of adding an item: "rare" followed by
    // "formal" becomes "rare, formal".
    if (usage->HasLanguage(lang))
        usage->SetTexts(lang, usage->Texts(lang) + u", "_s + text);
    else
        usage->Add(lang, text);
}

void TWdFieldObjects::AddBorrowedWord(const QString& text) {
    FList.push_back(std::make_unique<TWdBorrowedWord>(this, text));
}

void TWdFieldObjects::AddScientificName(const QString& name) {
    LastOrAppend<TWdScientificNames>()->Names() << name;
}

TWdSemanticDomain* TWdFieldObjects::AddSemanticDomain(const QString& code, TWdCategoryStyle style) {
    // ClearCategories relies on this flag to skip lists without domains, so a domain added by
    // another route would keep its category pointer.
    FHasSemanticDomains = true;
    return LastOrAppend<TWdSemanticDomains>()->Add(code, style);
}

// Always appends, as a sub-entry object holds a single entry. The entry is still null here, and
// ForEachSubEntry passes over the field until SetEntry supplies one.
TWdSubEntry* TWdFieldObjects::AddSubEntry(const QString& kovaId) {
    FList.push_back(std::make_unique<TWdSubEntry>(this, kovaId));
    // This is the only place the count goes up. Code that removes sub-entries must adjust it, as
    // Clear does, or HasSubEntries gives a wrong answer.
    ++FSubEntryCount;
    return static_cast<TWdSubEntry*>(FList.back().get());
}

void TWdFieldObjects::AddPicture(const QString& rawText) {
    LastOrAppend<TWdPictureFields>()->Add(rawText);
}

void TWdFieldObjects::AddAttachedFile(const QString& fileName) {
    LastOrAppend<TWdFilesField>()->Add(fileName);
}

void TWdFieldObjects::AddCustomField(const QString& tag, TWdWritingSystem* lang, const QString& text) {
    TWdCustomField* field = LastAs<TWdCustomField>();
    // Joins the last custom field only when the tag is the same and that writing system has no
    // text there yet. A repeated text thus starts a new field with the same tag, keeping the two
    // apart.
    if (!field || field->Tag() != tag || !field->Texts(lang).isEmpty()) {
        field = Append<TWdCustomField>();
        field->SetTag(tag);
    }
    field->Add(lang, text);
}

TWdExample* TWdFieldObjects::AddExample(const QString& text) {
    return LastOrAppend<TWdExamples>()->Add(text);
}

// Not a plain query: it appends an empty object when the last field is of another kind, whereas
// LastAttachedFile returns null then.
TWdLexicalFunctions* TWdFieldObjects::LastLexicalFunctions() {
    return LastOrAppend<TWdLexicalFunctions>();
}

TWdFileField* TWdFieldObjects::LastAttachedFile() const {
    const TWdFilesField* files = LastAs<TWdFilesField>();
    return files ? files->Last() : nullptr;
}

void TWdFieldObjects::ClearCategories() {
    if (!FHasSemanticDomains)
        return;
    for (const auto& field : FList)
        if (auto* domains = dynamic_cast<TWdSemanticDomains*>(field.get()))
            domains->ClearCategories();
}

bool TWdFieldObjects::HasPictures() const {
    for (const auto& field : FList)
        if (const auto* pictures = dynamic_cast<const TWdPictureFields*>(field.get()))
            if (pictures->Count() > 0)
                return true;
    return false;
}

bool TWdFieldObjects::HasAttachedFiles() const {
    for (const auto& field : FList)
        if (const auto* files = dynamic_cast<const TWdFilesField*>(field.get()))
            if (files->Count() > 0)
                return true;
    return false;
}

bool TWdFieldObjects::HasVideo() const {
    for (const auto& field : FList)
        if (const auto* files = dynamic_cast<const TWdFilesField*>(field.get()))
            if (files->HasVideo())
                return true;
    return false;
}

namespace {
/// Containers left empty by a media check would show as empty fields.
bool IsEmptyMediaContainer(const TWdFieldObject* field) {
    if (const auto* pictures = dynamic_cast<const TWdPictureFields*>(field))
        return pictures->Count() == 0;
    if (const auto* files = dynamic_cast<const TWdFilesField*>(field))
        return files->Count() == 0;
    return false;
}

/// Whether the owner's sound is found; a sound that is named but missing is cleared.
template <class T> bool KeepSoundIfFound(T* owner, const QString& rootPath) {
    if (owner->Sound().isEmpty())
        return false;
    if (!::GetFullSoundFilename(owner->Sound(), rootPath).isEmpty())
        return true;
    // Only the sound name is cleared. The example, paradigm or lexical function item stays, since
    // it has content besides its sound.
    owner->SetSound(QString());
    return false;
}
} // namespace

void TWdFieldObjects::RemoveMissingPictures(const QString& rootPath) {
    for (const auto& field : FList)
        if (auto* pictures = dynamic_cast<TWdPictureFields*>(field.get()))
            pictures->RemoveMissing(rootPath);
    // Erased in a second pass, because removing elements inside the loop would invalidate its
    // iterators. Only media containers go, so the sub-entry count and the domain flag remain
    // correct.
    std::erase_if(FList, [](const auto& field) { return IsEmptyMediaContainer(field.get()); });
}

void TWdFieldObjects::RemoveMissingAttachedFiles(const QString& rootPath) {
    for (const auto& field : FList)
        if (auto* files = dynamic_cast<TWdFilesField*>(field.get()))
            files->RemoveMissing(rootPath);
    std::erase_if(FList, [](const auto& field) { return IsEmptyMediaContainer(field.get()); });
}

// Examples, paradigms and the sub-items of lexical functions are the kinds searched for sounds.
// FindSoundFilenames walks the same three, so a further kind with sounds has to be added to both.
bool TWdFieldObjects::RemoveMissingSounds(const QString& rootPath) {
    bool found = false;
    for (const auto& field : FList) {
        if (auto* examples = dynamic_cast<TWdExamples*>(field.get())) {
            // The |= evaluates its right side each time, so missing sounds are still cleared after
            // one has been found. A short-circuiting || would leave the rest unchecked.
            for (int i = 0; i < examples->Count(); ++i)
                found |= KeepSoundIfFound(examples->Items(i), rootPath);
        } else if (auto* paradigms = dynamic_cast<TWdParadigms*>(field.get())) {
            for (int i = 0; i < paradigms->Count(); ++i)
                found |= KeepSoundIfFound(paradigms->Items(i), rootPath);
        } else if (auto* functions = dynamic_cast<TWdLexicalFunctions*>(field.get())) {
            for (int i = 0; i < functions->Count(); ++i)
                for (int j = 0; j < functions->Items(i)->Count(); ++j)
                    found |= KeepSoundIfFound(functions->Items(i)->SubItems(j), rootPath);
        }
    }
    return found;
}

bool TWdFieldObjects::CheckIfImagesAndSoundsExist(const QString& rootPath) {
    RemoveMissingPictures(rootPath);
    RemoveMissingAttachedFiles(rootPath);
    const bool found = RemoveMissingSounds(rootPath);
    // Sub-entries are visited whether their entry is owned or borrowed; those without an entry are
    // skipped.
    for (const auto& field : FList)
        if (const auto* sub = dynamic_cast<const TWdSubEntry*>(field.get()))
            if (sub->Entry())
                sub->Entry()->CheckIfImagesAndSoundsExist(rootPath);
    return found;
}

// Collects the names as written in the fields, without resolving them or testing that the files
// exist, unlike the searches for attached files and sounds. Names already in the list are not
// repeated, so one list can be passed through many calls.
void TWdFieldObjects::FindPictureFilenames(QStringList& list) const {
    for (const auto& field : FList)
        if (const auto* pictures = dynamic_cast<const TWdPictureFields*>(field.get()))
            for (int i = 0; i < pictures->Count(); ++i)
                if (!pictures->Items(i)->Filename().isEmpty() &&
                    !list.contains(pictures->Items(i)->Filename()))
                    list << pictures->Items(i)->Filename();
}

void TWdFieldObjects::FindAttachedFileFilenames(QStringList& list, const QString& databasePath) const {
    const auto add = [&list](const QString& name) {
        if (!name.isEmpty() && !list.contains(name))
            list << name;
    };
    for (const auto& field : FList)
        if (const auto* files = dynamic_cast<const TWdFilesField*>(field.get()))
            for (int i = 0; i < files->Count(); ++i) {
                // A missing file yields an empty name, which the lambda drops.
                add(files->Items(i)->GetFullFilename(databasePath));
                // The picture's own name is resolved here, not GetFullImageFilename, which would
                // list the program's icon for a video that has no picture.
                add(GetFullAttachedFilename(files->Items(i)->ImageFilename(), databasePath));
            }
}

void TWdFieldObjects::FindSoundFilenames(QStringList& list, const QString& databasePath) const {
    for (const auto& field : FList) {
        if (const auto* examples = dynamic_cast<const TWdExamples*>(field.get())) {
            for (int i = 0; i < examples->Count(); ++i)
                AddSoundFileToList(list, examples->Items(i)->Sound(), databasePath);
        } else if (const auto* paradigms = dynamic_cast<const TWdParadigms*>(field.get())) {
            for (int i = 0; i < paradigms->Count(); ++i)
                AddSoundFileToList(list, paradigms->Items(i)->Sound(), databasePath);
        } else if (const auto* functions = dynamic_cast<const TWdLexicalFunctions*>(field.get())) {
            for (int i = 0; i < functions->Count(); ++i)
                for (int j = 0; j < functions->Items(i)->Count(); ++j)
                    AddSoundFileToList(list, functions->Items(i)->SubItems(j)->Sound(), databasePath);
        }
    }
}

QString TWdFieldObjects::GetFullSoundFilename(const QString& fileName, const QString& databasePath) {
    // The leading :: is essential: inside the class the plain name means this very function, which
    // would then call itself without end.
    return ::GetFullSoundFilename(fileName, databasePath);
}

void TWdFieldObjects::AddSoundFileToList(QStringList& list, const QString& fileName,
                                         const QString& databasePath) {
    const QString full = ::GetFullSoundFilename(fileName, databasePath);
    if (!full.isEmpty() && !list.contains(full))
        list << full;
}

// Stops at the first morphology field even when its text is empty; later ones are not consulted.
QString TWdFieldObjects::GetFirstMorphologyText() const {
    for (const auto& field : FList)
        if (const auto* morphology = dynamic_cast<const TWdMorphologyInfo*>(field.get()))
            return morphology->Text();
    return QString();
}

bool TWdFieldObjects::IsMorphologyMatch(const QString& search, TLingSearchOptions options) const {
    // The matcher is built once here and shared by all fields. A caller testing many lists can
    // build it itself and use the other overload.
    return IsMorphologyMatch(TWdTextMatcher(search), options);
}

bool TWdFieldObjects::IsMorphologyMatch(const TWdTextMatcher& search, TLingSearchOptions options) const {
    for (const auto& field : FList)
        if (const auto* morphology = dynamic_cast<const TWdMorphologyInfo*>(field.get()))
            if (morphology->IsMorphologyMatch(search, options))
                return true;
    return false;
}

// DropDeferredFields and TakeParsedFields must agree on this choice, as the second pairs up what
// the first has left. The kinds are also those tracked by FSubEntryCount and FHasSemanticDomains,
// which is why neither needs updating when the others are dropped.
bool TWdFieldObjects::IsKeptWhenDeferred(const TWdFieldObject* field) {
    const TWdFieldType type = field->FieldType();
    return type == TWdFieldType::wdSubEntry || type == TWdFieldType::wdCategory;
}

void TWdFieldObjects::DropDeferredFields() {
    // The survivors keep their relative order, which TakeParsedFields depends on. The spare
    // capacity is released only when something was actually removed.
    if (std::erase_if(FList, [](const auto& field) { return !IsKeptWhenDeferred(field.get()); }) > 0)
        FList.shrink_to_fit();
}

// With own fields [S1, D1] and parsed [note, S2, picture, D2], where S are sub-entries and D
// domains, the result is [note, S1, picture, D1], and S2 and D2 stay in `parsed`. This list must
// hold only kept kinds beforehand: a leftover note would make the sizes or types differ and the
// call return false.
bool TWdFieldObjects::TakeParsedFields(TWdFieldObjects& parsed,
                                       const std::function<void(TWdEntry*, TWdEntry*)>& pair) {
    std::vector<TWdFieldObject*> parsedKept;
    for (const auto& field : parsed.FList)
        if (IsKeptWhenDeferred(field.get()))
            parsedKept.push_back(field.get());
    // Checked before anything moves, so that a mismatch leaves both lists as they were.
    if (parsedKept.size() != FList.size())
        return false;
    // Comparing types position by position also justifies the static_cast of the parsed field to
    // TWdSubEntry further down.
    for (size_t i = 0; i < FList.size(); ++i)
        if (typeid(*FList[i]) != typeid(*parsedKept[i]))
            return false;
    std::vector<std::unique_ptr<TWdFieldObject>> merged;
    merged.reserve(parsed.FList.size());
    size_t kept = 0;
    for (auto& field : parsed.FList) {
        if (!IsKeptWhenDeferred(field.get())) {
            // The object was built with `parsed` as its parent and would be left pointing at a
            // list that may be gone.
            field->FParent = this;
            merged.push_back(std::move(field));
            continue;
        }
        // Own objects are used up in order, one for each kept parsed field. The size check above
        // guarantees that the index stays in range.
        auto& own = FList[kept++];
        // Runs while both sub-entries still hold their entries, so `pair` can carry content from
        // the parsed entry to the kept one. It is not called when either entry is null.
        if (auto* sub = dynamic_cast<TWdSubEntry*>(own.get()))
            if (auto* parsedSub = static_cast<TWdSubEntry*>(field.get()); sub->Entry() && parsedSub->Entry())
                pair(sub->Entry(), parsedSub->Entry());
        merged.push_back(std::move(own));
    }
    // What is left in `parsed` are its own sub-entries and domains, freed with it.
    std::erase(parsed.FList, nullptr);
    // The old list now holds only emptied pointers, so replacing it frees no field. Sub-entries
    // and domains are the same objects as before, so the count and the flag still hold.
    FList = std::move(merged);
    return true;
}
