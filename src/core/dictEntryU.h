#pragma once

#include "core/dictFieldObjectsU.h"
#include "core/dictSenseU.h"

#include <QString>
#include <QUuid>
#include <memory>
#include <vector>

class TWdLexicon;
class TWdDictionarySource;
class TWdEntryRecord;
class TWdIndexRecord;
class TWdLabelledTextList;
class TWdWritingSystem;
class TWdEntryNames;

/// The forms of an entry in one alternative lexicon writing system.
class TWdEntryName {
public:
    TWdEntryName(TWdEntryNames* parent, TWdWritingSystem* language) : FLanguage(language), FParent(parent) {}

    /// The citation form, else the lexical form.
    QString Name() const { return FCitationForm.isEmpty() ? FLexicalName : FCitationForm; }
    QString NameWithFormatting() const {
        return FCitationFormFmt.isEmpty() ? FLexicalNameFmt : FCitationFormFmt;
    }
    const QString& LexicalName() const { return FLexicalName; }
    const QString& CitationForm() const { return FCitationForm; }
    const QString& LexicalNameWithFormatting() const { return FLexicalNameFmt; }
    const QString& CitationFormWithFormatting() const { return FCitationFormFmt; }
    /// Keeps the text with its codes and, without them, as the plain form.
    void SetLexicalName(const QString& text);
    void SetCitationForm(const QString& text);
    TWdWritingSystem* Language() const { return FLanguage; }

private:
    QString FCitationForm;
    QString FLexicalName;
    QString FCitationFormFmt;
    QString FLexicalNameFmt;
    TWdWritingSystem* FLanguage;
    TWdEntryNames* FParent;
};

/// An entry's forms in the alternative lexicon writing systems, one per writing system.
class TWdEntryNames {
public:
    explicit TWdEntryNames(class TWdEntry* entry) : FEntry(entry) {}

    /// Finds the name of `language` or appends one, then sets its lexical form.
    TWdEntryName* Add(TWdWritingSystem* language, const QString& lexicalName);
    TWdEntryName* AddCitationForm(TWdWritingSystem* language, const QString& citationForm);
    TWdEntryName* GetFromLanguage(const TWdWritingSystem* language) const;
    int Count() const { return static_cast<int>(FList.size()); }
    TWdEntryName* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    void Clear() { FList.clear(); }
    class TWdEntry* Entry() const {
        return FEntry;
    }

private:
    std::vector<std::unique_ptr<TWdEntryName>> FList;
    class TWdEntry* FEntry;
};

/// One lexical entry: a record's main entry, or a sub-entry hung under one of its fields.
class TWdEntry {
public:
    explicit TWdEntry(TWdEntryRecord* parentRecord);
    ~TWdEntry();
    TWdEntry(const TWdEntry&) = delete;
    TWdEntry& operator=(const TWdEntry&) = delete;

    /// Forgets everything the parse of its record built.
    void Clear();

    // --- Names.
    /// The citation form, else the lexical form, else the first alternative form.
    QString Name() const;
    QString NameWithFormatting() const;
    const QString& LexicalName() const { return FLexicalName; }
    const QString& LexicalNameWithFormatting() const;
    /// Keeps the text with its codes and, without them, as the plain form.
    void SetLexicalName(const QString& text);
    const QString& CitationForm() const { return FCitationForm; }
    const QString& CitationFormWithFormatting() const;
    void SetCitationForm(const QString& text);
    /// The text without inline formatting codes or tags, using the lexicon's user styles.
    QString RemoveFormattingCodes(const QString& text) const;
    /// Created on first request.
    TWdEntryNames& Names();
    bool HasNames() const { return FNames && FNames->Count() > 0; }
    const TWdEntryNames* NamesOrNull() const { return FNames.get(); }

    // --- Position and ownership.
    int EntryIndex() const { return FEntryIndex; }
    void SetEntryIndex(int index) { FEntryIndex = index; }
    int MainEntryIndex() const { return FMainEntryIndex; }
    void SetMainEntryIndex(int index) { FMainEntryIndex = index; }
    TWdEntryRecord* ParentRecord() const { return FParentRecord; }
    /// The entry is its record's own entry, not a sub-entry.
    bool IsMainEntry() const;
    bool IsSubEntry() const { return !IsMainEntry(); }
    TWdLexicon* Dictionary() const;
    const TWdDictionarySource* Source() const;

    // --- Contents.
    TWdSenses& Senses() { return FSenses; }
    const TWdSenses& Senses() const { return FSenses; }
    /// Parses the fields a load deferred first (TWdEntryRecord::FieldsDeferred).
    TWdFieldObjects& Fields() {
        EnsureFields();
        return FFields;
    }
    const TWdFieldObjects& Fields() const {
        EnsureFields();
        return FFields;
    }
    /// The field list as it is, deferred fields or not: its sub-entries and semantic domains are always
    /// there. For the load's and the edits' walks after those alone, which must not parse every record's
    /// fields; they run where nothing else asks for fields meanwhile (a parse of them replaces the list).
    TWdFieldObjects& StructureFields() { return FFields; }
    const TWdFieldObjects& StructureFields() const { return FFields; }
    /// Parses the fields the load deferred for the entry's record, if it did.
    void EnsureFields() const;
    /// Drops the fields a load defers, here, in the senses and in the sub-entries.
    void DropDeferredFields();
    /// Takes the deferred fields from `parsed`, a parse of the same record's lines into another entry;
    /// false when the two do not match (the entry then stays as it was where they differ).
    bool TakeParsedFields(TWdEntry& parsed);
    /// The entries of the sub-entry fields of this entry and of its senses (before and after their
    /// definitions), in field order; not those of the sub-entries themselves.
    std::vector<TWdEntry*> SubEntries() const;
    const QString& SoundFileName() const { return FSoundFile; }
    void SetSoundFileName(const QString& name) { FSoundFile = name; }
    /// Before the media check: whether a sound file is named; afterwards: whether any sound exists.
    bool HasSound() const;
    /// Removes pictures, sounds and attached files that do not resolve against `rootPath`; once per entry.
    void CheckIfImagesAndSoundsExist(const QString& rootPath);
    /// The text of the first morphology field among the entry's fields, else among its senses'.
    QString MorphologyText() const;

    // --- Search (dictEntrySearchU.cpp).
    /// The name of a sub-entry of the entry or of its senses, or of a sub-entry of theirs, matches. A
    /// sub-entry that leads back to one on the way down is not walked again.
    bool IsSubEntryNameMatch(const TWdTextMatcher& search) const;
    /// Some sense matches (TWdSense).
    bool IsSearchMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs) const;
    bool IsExamplesMatch(const TWdTextMatcher& search, const TWdSearchLanguages& langs, bool withText) const;
    /// A morphology field of the entry or of some sense matches.
    bool IsMorphologyMatch(const TWdTextMatcher& search) const;

    double DateModified() const { return FDateModified; }
    void SetDateModified(double value) { FDateModified = value; }
    double DateCreated() const { return FExtras ? FExtras->DateCreated : 0; }
    void SetDateCreated(double value) {
        if (value != 0 || FExtras)
            Extras().DateCreated = value;
    }
    int DuplicateId() const { return FExtras ? FExtras->DuplicateId : 0; }
    const QString& KovaId() const;
    void SetKovaId(const QString& id) { Extras().KovaId = id; }
    const QUuid& Guid() const;
    void SetGuid(const QUuid& guid) { Extras().Guid = guid; }
    /// Created on first request.
    TWdLabelledTextList& Traits();
    bool HasTraits() const;

    /// Index items that point at this entry; borrowed.
    std::vector<TWdIndexRecord*>& IndexRecords() { return Extras().IndexRecords; }
    const std::vector<TWdIndexRecord*>& IndexRecords() const;

private:
    /// What few entries have: Kova identities, creation dates and traits, index items that point at the entry
    /// itself rather than a sense, and names whose formatting codes make them differ from their plain forms.
    /// Kept apart so that the hundred thousand entries of a large lexicon do not each carry room for them.
    struct TExtras {
        QString LexicalNameFmt;
        QString CitationFormFmt;
        QString KovaId;
        QUuid Guid;
        double DateCreated = 0;
        int DuplicateId = 0;
        std::unique_ptr<TWdLabelledTextList> Traits;
        std::vector<TWdIndexRecord*> IndexRecords;
    };
    TExtras& Extras();
    /// Keeps `text` as the formatted form in `slot` only when it differs from the plain form.
    void SetFormatted(const QString& plain, const QString& text, QString TExtras::*slot);

    QString FLexicalName;
    int FEntryIndex = -1;
    int FMainEntryIndex = -1;
    // Every entry has both, held in the entry rather than allocated apart. The fields are declared after
    // the senses so that they go first: sub-entries own entries whose senses may be listed in this one.
    TWdSenses FSenses;
    QString FSoundFile;
    TWdEntryRecord* FParentRecord;
    bool FImagesAndSoundsChecked = false;
    bool FHasSound = false;
    TWdFieldObjects FFields;
    std::unique_ptr<TWdEntryNames> FNames;
    QString FCitationForm;
    double FDateModified = 0;
    std::unique_ptr<TExtras> FExtras;
};

/// A list of entries: owned ones (created here) and borrowed ones, in list order.
class TWdEntries {
public:
    explicit TWdEntries(TWdEntryRecord* parentRecord = nullptr) : FParentRecord(parentRecord) {}

    /// Creates an owned entry with that lexical form.
    TWdEntry* Add(const QString& name);
    /// Appends an existing entry, owned from now on when `owned`.
    TWdEntry* Add(TWdEntry* entry, bool owned = false);
    /// Takes the entry out of the list only; an owned entry stays alive until the list goes.
    void Remove(TWdEntry* entry);
    /// Orders by `Name`, with the writing system's comparison, or ignoring case without one.
    void Sort(const TWdWritingSystem* writingSystem);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdEntry* Items(int i) const { return FList[static_cast<size_t>(i)]; }
    int IndexOf(const TWdEntry* entry) const;
    void Clear();
    const std::vector<TWdEntry*>& List() const { return FList; }

private:
    std::vector<TWdEntry*> FList;
    std::vector<std::unique_ptr<TWdEntry>> FCreateList;
    TWdEntryRecord* FParentRecord;
};
