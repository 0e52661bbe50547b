#pragma once

#include "core/dictFieldObjectU.h"
#include "core/dictLangTextListU.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TWdDictionarySource;
class TWdEntry;
class TWdFieldObjects;
class TWdIndexRecord;
class TWdSenses;
class TWdTextMatcher;
class TWdWritingSystem;

/// The writing systems a search looks at.
using TWdSearchLanguages = std::vector<const TWdWritingSystem*>;

/// How a sense list lays out parts of speech and sense numbers.
enum class TWdPartOfSpeechSenseNumberMode { psmNoSN, psmOnePSManySN, psmOneSNOnePS };

/// One sense of an entry, or a sub-sense of a sense.
class TWdSense {
public:
    explicit TWdSense(TWdSenses* parent);
    ~TWdSense();
    TWdSense(const TWdSense&) = delete;
    TWdSense& operator=(const TWdSense&) = delete;

    TWdSenses* Parent() const { return FParent; }
    /// The entry that owns the sense, through parent senses.
    TWdEntry* ParentEntry() const;
    /// The sense this one is a sub-sense of; null for an entry's own sense.
    TWdSense* ParentSense() const;
    int Level() const;

    int SenseIndex() const { return FSenseIndex; }
    void SetSenseIndex(int index) { FSenseIndex = index; }
    TWdLangTextList& PartOfSpeech() { return FPartOfSpeech; }
    const TWdLangTextList& PartOfSpeech() const { return FPartOfSpeech; }
    /// The first part-of-speech text.
    QString PartOfSpeechText() const;
    /// Exactly as written in the sense-number field; empty when none.
    const QString& SenseNumber() const { return FSenseNumber; }
    void SetSenseNumber(const QString& number) { FSenseNumber = number; }
    TWdLangTextList& Gloss() { return FGlossList; }
    const TWdLangTextList& Gloss() const { return FGlossList; }
    /// Created on first request.
    TWdLangTextList& Definition();
    const TWdLangTextList* DefinitionOrNull() const { return FDefinitionList.get(); }
    TWdLangTextList& Reversal();
    const TWdLangTextList* ReversalOrNull() const { return FReversalList.get(); }
    /// Field objects after the gloss or definition; created on first request. These accessors parse the
    /// fields a load deferred first (TWdEntryRecord::FieldsDeferred).
    TWdFieldObjects& Fields();
    const TWdFieldObjects* FieldsOrNull() const;
    /// Field objects written before any gloss or definition of the sense.
    TWdFieldObjects& FieldsBeforeDef();
    const TWdFieldObjects* FieldsBeforeDefOrNull() const;
    /// Both field lists in display order, before the definition first; null for a list never created.
    /// Whatever walks a sense's fields for sub-entries takes them from here, so none is missed.
    std::array<const TWdFieldObjects*, 2> FieldLists() const;
    /// Both lists as they are, deferred fields or not: their sub-entries and semantic domains are always
    /// there. For the load's and the edits' walks after those alone, as TWdEntry::StructureFields.
    std::array<TWdFieldObjects*, 2> StructureFieldLists() const {
        return {FFieldsBeforeDef.get(), FFields.get()};
    }
    /// Drops the fields a load defers, here, in the sub-senses and in the sub-entries.
    void DropDeferredFields();
    /// Takes the deferred fields from `parsed`, the same sense of another parse of the record.
    bool TakeParsedFields(TWdSense& parsed);
    TWdSenses& Subsenses();
    const TWdSenses* SubsensesOrNull() const { return FSubsenses.get(); }
    const QString& KovaId() const;
    void SetKovaId(const QString& id);

    bool HasDefinitions() const;
    bool HasGlossOrDefinitions() const;
    bool HasFields() const;
    bool HasFieldsBeforeDef() const;
    bool HasReversal() const;
    bool HasSubsenses() const;
    bool HasSubEntries() const;
    bool HasPictures() const;
    bool HasVideo() const;
    /// No gloss item, no definition item, no field objects and no sense number.
    bool IsEmpty() const;
    /// The definition in `lang` when there is one, else the gloss; " ; " becomes ", ".
    QString GlossTextForSearch(const TWdWritingSystem* lang) const;

    // --- Search; each looks at the sub-senses too (dictEntrySearchU.cpp).
    /// The gloss text for search in one of `langs` matches.
    bool IsSearchMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs) const;
    /// Some example matches: its text when `withText`, or a translation in one of `langs`.
    bool IsExamplesMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs, bool withText) const;
    /// Some morphology field matches.
    bool IsMorphologyMatch(const TWdTextMatcher& search) const;

    /// Index items that point at this sense; borrowed.
    std::vector<TWdIndexRecord*>& IndexRecords() { return FIndexRecords; }
    const std::vector<TWdIndexRecord*>& IndexRecords() const { return FIndexRecords; }

private:
    void EnsureFields() const;

    TWdSenses* FParent;
    int FSenseIndex = -1;
    std::vector<TWdIndexRecord*> FIndexRecords;
    // Every sense has these two: held in the sense rather than allocated apart, which a lexicon of a
    // hundred thousand senses would pay for twice over. The part of speech is a bare list, not a field
    // object: nothing reads its tag or traits, and the room they took made every sense a size larger.
    TWdLangTextList FPartOfSpeech;
    QString FSenseNumber;
    TWdLangTextList FGlossList;
    std::unique_ptr<TWdFieldObjects> FFields;
    std::unique_ptr<TWdFieldObjects> FFieldsBeforeDef;
    std::unique_ptr<TWdLangTextList> FDefinitionList;
    std::unique_ptr<TWdLangTextList> FReversalList;
    // Only Kova lexicons name their senses: most senses do without the room.
    std::unique_ptr<QString> FKovaId;
    std::unique_ptr<TWdSenses> FSubsenses;
};

/// The senses of an entry (level 0) or the sub-senses of a sense.
class TWdSenses {
public:
    TWdSenses(TWdEntry* parentEntry, TWdSense* parentSense);
    ~TWdSenses();
    TWdSenses(const TWdSenses&) = delete;
    TWdSenses& operator=(const TWdSenses&) = delete;

    /// Creates and appends a sense, owned by this list. A list either makes and owns its senses (an
    /// entry's, a sense's sub-senses) or borrows them all (an index item's).
    TWdSense* Add();
    /// Appends an existing sense, borrowed.
    TWdSense* Add(TWdSense* sense);
    void Remove(TWdSense* sense);
    TWdSense* LastSense() const { return FList.empty() ? nullptr : FList.back(); }
    /// Orders by the names of the senses' entries, with the writing system's comparison.
    void Sort(const TWdWritingSystem* writingSystem);
    /// Some sense belongs to `entry`.
    bool IsEntryReferenced(const TWdEntry* entry) const;
    TWdPartOfSpeechSenseNumberMode PartOfSpeechSenseNumberMode() const;
    void Clear();

    int Count() const { return static_cast<int>(FList.size()); }
    TWdSense* Items(int i) const { return FList[static_cast<size_t>(i)]; }
    int IndexOf(const TWdSense* sense) const;
    const std::vector<TWdSense*>& List() const { return FList; }
    /// 0 for an entry's senses, one more than the owning sense's list for sub-senses.
    int Level() const;
    /// The owning entry, for an entry's senses.
    TWdEntry* ParentEntry() const {
        return FOwner & kSenseOwner ? nullptr : reinterpret_cast<TWdEntry*>(FOwner & ~kFlags);
    }
    /// The owning sense, for sub-senses.
    TWdSense* ParentSense() const {
        return FOwner & kSenseOwner ? reinterpret_cast<TWdSense*>(FOwner & ~kFlags) : nullptr;
    }

private:
    void FreeOwned();
    bool OwnsSenses() const { return FOwner & kOwnsSenses; }

    static constexpr uintptr_t kSenseOwner = 1;
    static constexpr uintptr_t kOwnsSenses = 2;
    static constexpr uintptr_t kFlags = kSenseOwner | kOwnsSenses;

    // One vector for owned and borrowed lists alike: every entry has a list, and a second vector of the
    // same pointers would cost each entry another allocation.
    std::vector<TWdSense*> FList;
    // The owning entry or sense, with two flags in the low bits its alignment leaves free: whether it is a
    // sense, and whether the list owns its senses. Every entry holds a list, and this keeps the entry a
    // size class smaller.
    uintptr_t FOwner;
};
