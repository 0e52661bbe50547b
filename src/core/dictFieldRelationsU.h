#pragma once

#include "core/dictFieldObjectU.h"
#include "core/dictLangTextListU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TWdEntry;

/// Splits at `first`, or at `second` when the text holds no `first`; parts are trimmed and empty parts
/// dropped.
QStringList SplitFieldText(const QString& text, QChar first, QChar second);

/// A link from a field to another word: a cross-reference, or a value of a lexical function.
class TWdRelation {
public:
    virtual ~TWdRelation() = default;

    const QString& Text() const { return FText; }
    /// "@" stands for no text.
    void SetText(const QString& text);
    TWdLangTextList& Gloss() { return FGlossList; }
    const TWdLangTextList& Gloss() const { return FGlossList; }
    /// The next relation came from the same field and is written without a break.
    bool KeepWithNext() const { return FKeepWithNext; }
    void SetKeepWithNext(bool value) { FKeepWithNext = value; }
    const QString& KovaId() const { return FKovaId; }
    void SetKovaId(const QString& id) { FKovaId = id; }
    /// The resolved target; borrowed, null until resolved.
    TWdEntry* Link() const { return FLink; }
    void SetLink(TWdEntry* entry) { FLink = entry; }
    /// Created on first request.
    TWdLabelledTextList& Traits();
    bool HasTraits() const { return FTraits && FTraits->Count() > 0; }
    const QString& RelationType() const { return FRelationType; }
    void SetRelationType(const QString& type) { FRelationType = type; }

private:
    QString FText;
    TWdLangTextList FGlossList;
    bool FKeepWithNext = false;
    QString FKovaId;
    TWdEntry* FLink = nullptr;
    std::unique_ptr<TWdLabelledTextList> FTraits;
    QString FRelationType;
};

/// The cross-references of a run of cross-reference fields.
class TWdCrossRefs : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdCrossRef; }

    TWdRelation* Add();
    int Count() const { return static_cast<int>(FList.size()); }
    TWdRelation* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdRelation>> FList;
};

/// References from a minor entry to its main entry.
class TWdMainCrossRefs : public TWdCrossRefs {
public:
    using TWdCrossRefs::TWdCrossRefs;
    TWdFieldType FieldType() const override { return TWdFieldType::wdMainCrossRef; }
};

/// One value of a lexical function, with its own recorded sound.
class TWdLexicalFunctionSubItem : public TWdRelation {
public:
    const QString& Sound() const { return FSound; }
    void SetSound(const QString& sound) { FSound = sound; }

private:
    QString FSound;
};

/// A lexical function ("Syn", "Ant", ...) and its values.
class TWdLexicalFunction {
public:
    explicit TWdLexicalFunction(const QString& caption) : FCaption(caption) {}

    const QString& Caption() const { return FCaption; }
    TWdLexicalFunctionSubItem* AddSubItem(const QString& text);
    int Count() const { return static_cast<int>(FSubItems.size()); }
    TWdLexicalFunctionSubItem* SubItems(int i) const { return FSubItems[static_cast<size_t>(i)].get(); }
    TWdLexicalFunctionSubItem* LastSubItem() const {
        return FSubItems.empty() ? nullptr : FSubItems.back().get();
    }
    bool HasGloss() const;
    bool HasSound() const;

private:
    QString FCaption;
    std::vector<std::unique_ptr<TWdLexicalFunctionSubItem>> FSubItems;
};

/// The lexical functions of a run of lexical-function fields.
class TWdLexicalFunctions : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdLexFunction; }

    /// Finds the function with `caption` (ignoring case) or appends one, and adds the values in `text`
    /// (split at "," or else ";").
    TWdLexicalFunction* Add(const QString& caption, const QString& text);
    /// "Caption = values"; without "=", further values of the previous caption in a database that writes
    /// functions with "=", else a caption without value. Returns the caption used.
    QString Add(const QString& captionAndText);
    /// One value that is the Kova identifier of its target.
    TWdLexicalFunction* AddKova(const QString& caption, const QString& kovaId);
    /// The gloss in `lang` of the last value of the previous caption's function.
    void AddGloss(const QString& gloss, TWdWritingSystem* lang);
    void AddSound(const QString& sound);

    TWdLexicalFunction* Find(const QString& caption) const;
    int Count() const { return static_cast<int>(FList.size()); }
    TWdLexicalFunction* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    bool UseEqualsSign() const { return FUseEqualsSign; }
    const QString& PrevCaption() const { return FPrevCaption; }

private:
    /// The last value of the previous caption's function, created empty when it has none; null when
    /// there is no such function.
    TWdLexicalFunctionSubItem* PrevSubItem();

    std::vector<std::unique_ptr<TWdLexicalFunction>> FList;
    bool FUseEqualsSign = false;
    QString FPrevCaption;
    TWdLexicalFunctionSubItem* FPrevSubItem = nullptr;
};

/// A variant form and what is said about it.
class TWdVariant {
public:
    const QString& VariantForm() const { return FLinkWord; }
    void SetVariantForm(const QString& form) { FLinkWord = form; }
    TWdLangTextList& Comments() { return FComments; }
    const TWdLangTextList& Comments() const { return FComments; }
    bool KeepWithNext() const { return FKeepWithNext; }
    void SetKeepWithNext(bool value) { FKeepWithNext = value; }

private:
    QString FLinkWord;
    TWdLangTextList FComments;
    bool FKeepWithNext = false;
};

class TWdVariants : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdVariant; }

    /// One variant per part of `text` (split at "," or else ";"); the last one made, or null when the text
    /// holds no form.
    TWdVariant* Add(const QString& text);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdVariant* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    TWdVariant* Last() const { return FList.empty() ? nullptr : FList.back().get(); }

private:
    std::vector<std::unique_ptr<TWdVariant>> FList;
};
