#pragma once

#include "core/dictFieldObjectU.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TWdDictionarySource;
class TWdExample;
class TWdFileField;
class TWdLexicalFunctions;
class TWdParadigm;
class TWdRelation;
class TWdSense;
class TWdTextMatcher;
class TWdVariant;

/// The field objects of an entry or a sense, owned, in the order they were added. Most Add operations
/// join the last object when it is of the same class, so a run of like fields costs one object.
class TWdFieldObjects {
public:
    /// Belongs to `entry`, or to `sense` when `entry` is null.
    TWdFieldObjects(TWdEntry* entry, TWdSense* sense);
    ~TWdFieldObjects();
    TWdFieldObjects(const TWdFieldObjects&) = delete;
    TWdFieldObjects& operator=(const TWdFieldObjects&) = delete;

    void AddPhoneticForm(const QString& pronunciation);
    TWdRelation* AddMainCrossRef(const QString& text);
    TWdRelation* AddCrossReference();
    void AddMorphologyInfo(const QString& morphemes);
    void AddNotes(const QString& tag, const QString& text);
    TWdVariant* AddVariant(const QString& text);
    void AddVariantComment(TWdWritingSystem* lang, const QString& text);
    void AddEtymology(const QString& text);
    void AddEtymologyGloss(TWdWritingSystem* lang, const QString& text);
    TWdParadigm* AddParadigm(const QString& caption);
    void AddBibliography(TWdWritingSystem* lang, const QString& text);
    void AddPartOfSpeech(TWdWritingSystem* lang, const QString& text);
    void AddLiteralMeaning(TWdWritingSystem* lang, const QString& text);
    void AddRestrictions(TWdWritingSystem* lang, const QString& text);
    void AddEncyclopedicInfo(TWdWritingSystem* lang, const QString& text);
    void AddUsage(TWdWritingSystem* lang, const QString& text);
    void AddBorrowedWord(const QString& text);
    void AddScientificName(const QString& name);
    TWdSemanticDomain* AddSemanticDomain(const QString& code, TWdCategoryStyle style);
    TWdSubEntry* AddSubEntry(const QString& kovaId = QString());
    void AddPicture(const QString& rawText);
    void AddAttachedFile(const QString& fileName);
    void AddCustomField(const QString& tag, TWdWritingSystem* lang, const QString& text);
    TWdExample* AddExample(const QString& text = QString());
    TWdLexicalFunctions* LastLexicalFunctions();
    TWdFileField* LastAttachedFile() const;

    TWdFieldObject* GetLast() const { return FList.empty() ? nullptr : FList.back().get(); }
    int Count() const { return static_cast<int>(FList.size()); }
    bool IsEmpty() const { return FList.empty(); }
    TWdFieldObject* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    void Clear() {
        FList.clear();
        FSubEntryCount = 0;
        FHasSemanticDomains = false;
    }

    bool HasPictures() const;
    bool HasAttachedFiles() const;
    bool HasVideo() const;
    /// Kept as a count: every load asks each field list, and most lists hold none.
    bool HasSubEntries() const { return FSubEntryCount > 0; }
    /// Calls `visit` with the entry of every sub-entry field; with `ownedOnly`, only those this list owns
    /// (a borrowed sub-entry belongs to another record, which walks it itself).
    template <typename TVisit> void ForEachSubEntry(TVisit visit, bool ownedOnly = false) const {
        if (!HasSubEntries())
            return;
        for (const auto& field : FList)
            if (const auto* sub = dynamic_cast<const TWdSubEntry*>(field.get());
                sub && sub->Entry() && (!ownedOnly || sub->OwnsEntry()))
                visit(sub->Entry());
    }
    /// Kept as a flag for the same reason: filing asks every sense's list.
    bool HasSemanticDomains() const { return FHasSemanticDomains; }
    /// Forgets the category of every semantic domain.
    void ClearCategories();
    /// Keeps only the sub-entries and semantic domains: what a load needs of the list before the rest of its
    /// record's fields are parsed (see TWdEntryRecord::FieldsDeferred).
    void DropDeferredFields();
    /// Takes the objects of `parsed`, a later parse of the same fields, in their order, except that this
    /// list's own sub-entries and semantic domains stay in the places of the parsed ones (indexes and
    /// categories point into them); `pair` is called with each kept sub-entry's entry and the parsed one.
    /// False, and nothing changed, when the kept objects are not the parsed ones in kind and order.
    bool TakeParsedFields(TWdFieldObjects& parsed, const std::function<void(TWdEntry*, TWdEntry*)>& pair);
    void RemoveMissingPictures(const QString& rootPath);
    void RemoveMissingAttachedFiles(const QString& rootPath);
    /// Clears sounds that do not resolve; true when some sound was found.
    bool RemoveMissingSounds(const QString& rootPath);
    void FindPictureFilenames(QStringList& list) const;
    void FindAttachedFileFilenames(QStringList& list, const QString& databasePath) const;
    void FindSoundFilenames(QStringList& list, const QString& databasePath) const;
    QString GetFirstMorphologyText() const;
    /// Some morphology field matches the search pattern.
    bool IsMorphologyMatch(const QString& search, TLingSearchOptions options = {}) const;
    bool IsMorphologyMatch(const TWdTextMatcher& search, TLingSearchOptions options = {}) const;
    /// Removes missing pictures and attached files and clears missing sounds, here and in the entries of
    /// the sub-entries; true when some sound was found.
    bool CheckIfImagesAndSoundsExist(const QString& rootPath);

    static QString GetFullSoundFilename(const QString& fileName, const QString& databasePath);
    /// Adds the full name of a sound file that exists, unless listed already.
    static void AddSoundFileToList(QStringList& list, const QString& fileName, const QString& databasePath);

    /// The entry that owns the list; null for a sense's list.
    TWdEntry* Entry() const { return FOwnerIsSense ? nullptr : static_cast<TWdEntry*>(FOwner); }
    TWdSense* Sense() const { return FOwnerIsSense ? static_cast<TWdSense*>(FOwner) : nullptr; }

private:
    /// Sub-entries and semantic domains: what DropDeferredFields keeps.
    static bool IsKeptWhenDeferred(const TWdFieldObject* field);
    /// The last object when it is exactly of class T (a subclass does not count).
    template <class T> T* LastAs() const;
    template <class T> T* Append();
    template <class T> T* LastOrAppend();

    std::vector<std::unique_ptr<TWdFieldObject>> FList;
    // The entry or the sense that owns the list, as one pointer: every entry holds a list.
    void* FOwner;
    int FSubEntryCount = 0;
    bool FHasSemanticDomains = false;
    bool FOwnerIsSense;
};
