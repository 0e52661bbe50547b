/*
 * Holds the text-like fields of a dictionary entry as field objects that report their kind through
 * FieldType(). Repeatable fields are lists that own their elements: Add appends one and returns a
 * borrowed pointer, and the caller then sets the remaining parts through it. Fields with a single
 * text take it in the constructor, while the multiform fields at the end inherit their storage and
 * differ in their kind alone.
 */
#pragma once

#include "core/dictFieldObjectU.h"
#include "core/dictLangTextListU.h"
#include "text/dictWritingSystemU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A forward declaration is enough here, as the matcher is only passed by reference; code that
// builds one needs its full definition.
class TWdTextMatcher;

/// Whether `text` matches a search pattern: equal once both are lower-cased and accent-folded, else the
/// pattern found as a regular expression anywhere in the text. An invalid pattern matches nothing.
bool FieldTextMatchesPattern(const QString& pattern, const QString& text);

class TWdExample {
public:
    const QString& Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }
    const QString& Reference() const { return FRef; }
    void SetReference(const QString& ref) { FRef = ref; }
    TWdLangTextList& Translations() { return FTransList; }
    const TWdLangTextList& Translations() const { return FTransList; }
    // HasText() does not look at the sound, so an example with nothing but a sound counts as
    // having no text.
    const QString& Sound() const { return FSound; }
    void SetSound(const QString& sound) { FSound = sound; }
    /// A text, a translation text or a reference.
    bool HasText() const { return !FText.isEmpty() || FTransList.HasText() || !FRef.isEmpty(); }

private:
    QString FText;
    QString FRef;
    TWdLangTextList FTransList;
    QString FSound;
};

class TWdExamples : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdExample; }

    // Called without an argument, it starts an empty example, for which HasText() stays false
    // until a text, a reference or a translation text is set.
    TWdExample* Add(const QString& text = QString());
    int Count() const { return static_cast<int>(FList.size()); }
    // The index is not checked: i must lie between 0 and Count() - 1. The same holds for Items()
    // in the other lists here.
    TWdExample* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    // Elements are held by pointer, so those returned by Add() and Items() stay valid when the
    // vector grows. They end with the list.
    std::vector<std::unique_ptr<TWdExample>> FList;
};

class TLingEtymology {
public:
    const QString& Form() const { return FForm; }
    void SetForm(const QString& form) { FForm = form; }
    TWdLangTextList& Gloss() { return FGloss; }
    const TWdLangTextList& Gloss() const { return FGloss; }

private:
    QString FForm;
    TWdLangTextList FGloss;
};

class TLingEtymologyList : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdEtymology; }

    // Appends without looking for an equal form, so the same form added twice gives two
    // etymologies.
    TLingEtymology* Add(const QString& form);
    int Count() const { return static_cast<int>(FList.size()); }
    TLingEtymology* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    // The etymology added most recently, or null while the list is empty; callers must test for
    // null before adding a gloss.
    TLingEtymology* Last() const { return FList.empty() ? nullptr : FList.back().get(); }

private:
    std::vector<std::unique_ptr<TLingEtymology>> FList;
};

/// One form of a paradigm (plural, first singular, a user-defined label ...).
class TWdParadigm {
public:
    // The caption is fixed here, since there is no setter; text, gloss and sound start empty.
    explicit TWdParadigm(const QString& caption) : FCaption(caption) {}

    const QString& Caption() const { return FCaption; }
    const QString& Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }
    TWdLangTextList& Gloss() { return FGlossList; }
    const TWdLangTextList& Gloss() const { return FGlossList; }
    const QString& Sound() const { return FSound; }
    void SetSound(const QString& sound) { FSound = sound; }

private:
    QString FCaption;
    QString FText;
    TWdLangTextList FGlossList;
    QString FSound;
};

class TWdParadigms : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdParadigm; }

    // Does not search for the caption first: two forms under one label become two paradigms, in
    // the order added.
    TWdParadigm* Add(const QString& caption);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdParadigm* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdParadigm>> FList;
};

/// The morpheme breakdown of a word ("ka-luma-ni").
class TWdMorphologyInfo : public TWdFieldObject {
public:
    // The text cannot change after construction, which is why the cached morphemes never have to
    // be reset.
    TWdMorphologyInfo(TWdFieldObjects* parent, const QString& text) : TWdFieldObject(parent), FText(text) {}
    TWdFieldType FieldType() const override { return TWdFieldType::wdMorphology; }

    const QString& Text() const { return FText; }
    /// The text split at "-" (or at "." when it has no "-"), trimmed; computed on first request.
    const QStringList& Morphemes() const;
    /// Some morpheme, with its digits removed, matches the search pattern.
    bool IsMorphologyMatch(const QString& search, TLingSearchOptions options = {}) const;
    // Takes a finished matcher, so a caller that tests many words against one pattern can build it
    // once and reuse it.
    bool IsMorphologyMatch(const TWdTextMatcher& search, TLingSearchOptions options = {}) const;

private:
    QString FText;
    // Mutable because Morphemes() is const yet fills the list on its first call; threads that
    // share an object must not make that first call at the same time.
    mutable QStringList FMorphemes;
    // Set once the list is filled. Without it a second call would append the same parts again.
    mutable bool FMorphemesBuilt = false;
};

// A plain record with open members. TWdPhoneticForms::Add fills in the pronunciation, and the
// other three stay empty until the caller sets them.
class TWdPhoneticForm {
public:
    QString FCVPattern;
    QString FTone;
    QString FLocation;
    QString FPronunciation;
};

class TWdPhoneticForms : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdPhoneticForm; }

    TWdPhoneticForm* Add(const QString& pronunciation);
    int Count() const { return static_cast<int>(FList.size()); }
    TWdPhoneticForm* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdPhoneticForm>> FList;
};

class TWdBorrowedWord : public TWdFieldObject {
public:
    TWdBorrowedWord(TWdFieldObjects* parent, const QString& text) : TWdFieldObject(parent), FText(text) {}
    TWdFieldType FieldType() const override { return TWdFieldType::wdBorrowedWord; }
    const QString& Text() const { return FText; }

private:
    QString FText;
};

class TWdScientificNames : public TWdFieldObject {
public:
    using TWdFieldObject::TWdFieldObject;
    TWdFieldType FieldType() const override { return TWdFieldType::wdScientificName; }
    // Callers edit the list directly; nothing here trims names or drops duplicates.
    QStringList& Names() { return FNames; }
    const QStringList& Names() const { return FNames; }

private:
    QStringList FNames;
};

// Adds nothing to its base but the field kind, which is how display and export settings can tell
// it from the other multiform fields.
class TWdEncycInfo : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdEncycInfo; }
};

class TWdRestrictions : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdRestrictions; }
};

class TWdUsage : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdUsage; }
};

class TWdLiteralMeaning : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdLiteralMeaning; }
};

class TWdBibliography : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdBibliography; }
};

/// A note; the tag says which kind ("grammar", "general", ...). Its one text has no writing system.
class TWdNote : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdNotes; }
};

/// A custom field of a Kova lexicon; the tag names it.
class TWdCustomField : public TWdMultiformField {
public:
    using TWdMultiformField::TWdMultiformField;
    TWdFieldType FieldType() const override { return TWdFieldType::wdCustomField; }
};
