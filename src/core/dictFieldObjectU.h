#pragma once

#include "core/dictFieldTypesU.h"
#include "core/dictLangTextListU.h"

#include <QString>
#include <memory>
#include <vector>

class TWdCategory;
class TWdEntry;
class TWdFieldObjects;
enum class TWdCategoryStyle : quint8;

/// One typed piece of an entry or a sense: examples, cross-references, pictures, notes and so on.
class TWdFieldObject {
public:
    explicit TWdFieldObject(TWdFieldObjects* parent) : FParent(parent) {}
    virtual ~TWdFieldObject() = default;
    TWdFieldObject(const TWdFieldObject&) = delete;
    TWdFieldObject& operator=(const TWdFieldObject&) = delete;

    virtual TWdFieldType FieldType() const = 0;
    TWdFieldObjects* Parent() const { return FParent; }
    /// The entry when the owning list belongs to an entry; null when it belongs to a sense.
    TWdEntry* ParentEntry() const;

private:
    // The list moves objects of a later parse of its fields into itself.
    friend class TWdFieldObjects;
    TWdFieldObjects* FParent;
};

/// An entry hung under a field of a main entry or of a sense.
class TWdSubEntry : public TWdFieldObject {
public:
    TWdSubEntry(TWdFieldObjects* parent, const QString& kovaId);
    ~TWdSubEntry() override;
    TWdFieldType FieldType() const override { return TWdFieldType::wdSubEntry; }

    TWdEntry* Entry() const { return FEntry; }
    /// Gives the sub-entry its entry; owned unless `FreeEntryOnDestroy` is cleared.
    void SetEntry(TWdEntry* entry);
    bool FreeEntryOnDestroy() const { return FFreeEntryOnDestroy; }
    void SetFreeEntryOnDestroy(bool value) { FFreeEntryOnDestroy = value; }
    /// True for the sub-entries of a standard-format record, which own their entry.
    bool OwnsEntry() const { return FEntry && FFreeEntryOnDestroy; }
    const QString& KovaId() const { return FKovaId; }

private:
    QString FKovaId;
    TWdEntry* FEntry = nullptr;
    bool FFreeEntryOnDestroy = true;
};

/// One semantic domain of a sense, and the category it was last filed under.
class TWdSemanticDomain {
public:
    const QString& SemanticIndex() const { return FIndex; }
    void SetSemanticIndex(const QString& index) { FIndex = index; }
    const QString& DomainName() const { return FDomainName; }
    void SetDomainName(const QString& name) { FDomainName = name; }
    /// Borrowed; null when not filed.
    TWdCategory* Category() const { return FCategory; }
    void SetCategory(TWdCategory* category) { FCategory = category; }

private:
    QString FIndex;
    QString FDomainName;
    TWdCategory* FCategory = nullptr;
};

/// The semantic domains of a run of semantic-domain fields.
class TWdSemanticDomains : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdCategory; }

    /// Splits the code into index and name as the category style says.
    TWdSemanticDomain* Add(const QString& code, TWdCategoryStyle style);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdSemanticDomain* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    void ClearCategories();

private:
    std::vector<std::unique_ptr<TWdSemanticDomain>> FList;
};

/// One text of a multiform field: a text in one writing system, as a gloss is.
using TWdMultiformFieldItem = TWdLangText;

/// A field with one or more texts per writing system.
class TWdMultiformField : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    ~TWdMultiformField() override;

    /// Appends an item; several items of one writing system are possible. The result is valid until the
    /// next item is added.
    TWdMultiformFieldItem* Add(TWdWritingSystem* lang, const QString& text) { return FList.Add(lang, text); }
    /// The text of the first item of that writing system; empty when none.
    QString Texts(const TWdWritingSystem* lang) const { return FList.Texts(lang); }
    /// Replaces the text of that writing system's first item, or appends one.
    void SetTexts(TWdWritingSystem* lang, const QString& text) { FList.SetTexts(lang, text); }
    bool HasLanguage(const TWdWritingSystem* lang) const { return FList.HasLanguage(lang); }
    bool HasText() const { return FList.HasText(); }
    QString FirstText() const { return FList.FirstText(); }
    int Count() const { return FList.Count(); }
    /// Valid until the next item is added.
    TWdMultiformFieldItem* Items(int i) const { return FList.Items(i); }
    void Clear() { FList.Clear(); }
    const QString& Tag() const;
    void SetTag(const QString& tag);
    TWdLabelledTextList& Traits();
    bool HasTraits() const;

private:
    // Nearly every sense has a part of speech with one item.
    TWdLangTextList FList;
    /// Most multiform fields (every sense's part of speech among them) have neither.
    struct TTagAndTraits {
        QString Tag;
        TWdLabelledTextList Traits;
    };
    TTagAndTraits& TagAndTraits();
    std::unique_ptr<TTagAndTraits> FTagAndTraits;
};

class TWdPartOfSpeech : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdPartOfSpeech; }
};
