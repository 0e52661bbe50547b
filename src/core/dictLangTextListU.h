#pragma once

#include <QString>
#include <memory>
#include <vector>

class TWdWritingSystem;

/// One text in one writing system; the writing system may be unknown (null).
struct TWdLangText {
    TWdWritingSystem* FLang = nullptr;
    QString FText;
};

/// Texts per writing system, in the order they were added: glosses, definitions, translations.
class TWdLangTextList {
public:
    TWdLangText* Add(TWdWritingSystem* lang, const QString& text);
    TWdLangText* Add(const QString& text) { return Add(nullptr, text); }
    /// The text of the first item with exactly this writing system object; empty when none.
    QString Texts(const TWdWritingSystem* lang) const;
    /// Replaces the text of that item, or appends one.
    void SetTexts(TWdWritingSystem* lang, const QString& text);
    bool HasLanguage(const TWdWritingSystem* lang) const { return Find(lang) != nullptr; }
    /// Some item's text is not empty.
    bool HasText() const;
    QString FirstText() const { return FList.empty() ? QString() : FList.front().FText; }
    /// Valid until the next item is added.
    TWdLangText* Find(const TWdWritingSystem* lang) const;
    void Assign(const TWdLangTextList& source);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    bool IsEmpty() const { return FList.empty(); }
    /// Valid until the next item is added.
    TWdLangText* Items(int i) const { return const_cast<TWdLangText*>(&FList[static_cast<size_t>(i)]); }

private:
    // Held in place: a sense has one or two glosses, and a large lexicon hundreds of thousands of them.
    std::vector<TWdLangText> FList;
};

/// One text under a label (a language code of a Kova lexicon, or a trait name).
struct TWdLabelledText {
    QString FLabel;
    QString FText;
};

/// Texts under string labels, in the order they were added.
class TWdLabelledTextList {
public:
    TWdLabelledText* Add(const QString& label, const QString& text);
    /// The text of the first item with that label (exact); empty when none.
    QString Texts(const QString& label) const;
    bool HasValue(const QString& label) const;
    QString FirstText() const { return FList.empty() ? QString() : FList.front()->FText; }
    void Assign(const TWdLabelledTextList& source);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TWdLabelledText* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdLabelledText>> FList;
};
