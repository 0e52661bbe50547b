/*
 * Turns the raw text of relation, lexical-function and variant fields into lists of owned objects.
 * Text with several values passes through SplitFieldText, and each part becomes an object whose
 * keep-with-next flag ties it to its successor. TWdLexicalFunctions also remembers the caption of
 * its latest Add, and AddGloss, AddSound and text without "=" attach to that function, so calls
 * must follow the order of the fields.
 */
#include "core/dictFieldRelationsU.h"

QStringList SplitFieldText(const QString& text, QChar first, QChar second) {
    // One separator serves the whole text: "a;b, c" holds a comma, so it gives "a;b" and "c".
    const QChar separator = text.contains(first) ? first : second;
    QStringList parts;
    for (const QString& part : text.split(separator)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts;
}

void TWdRelation::SetText(const QString& text) {
    FText = text == u"@" ? QString() : text;
}

TWdLabelledTextList& TWdRelation::Traits() {
    if (!FTraits)
        FTraits = std::make_unique<TWdLabelledTextList>();
    return *FTraits;
}

TWdRelation* TWdCrossRefs::Add() {
    FList.push_back(std::make_unique<TWdRelation>());
    return FList.back().get();
}

TWdLexicalFunctionSubItem* TWdLexicalFunction::AddSubItem(const QString& text) {
    FSubItems.push_back(std::make_unique<TWdLexicalFunctionSubItem>());
    FSubItems.back()->SetText(text);
    return FSubItems.back().get();
}

bool TWdLexicalFunction::HasGloss() const {
    for (const auto& item : FSubItems)
        if (item->Gloss().HasText())
            return true;
    return false;
}

bool TWdLexicalFunction::HasSound() const {
    for (const auto& item : FSubItems)
        if (!item->Sound().isEmpty())
            return true;
    return false;
}

TWdLexicalFunction* TWdLexicalFunctions::Find(const QString& caption) const {
    for (const auto& function : FList)
        if (function->Caption().compare(caption, Qt::CaseInsensitive) == 0)
            return function.get();
    return nullptr;
}

TWdLexicalFunction* TWdLexicalFunctions::Add(const QString& caption, const QString& text) {
    // The search ignores case, so "syn" after "Syn" extends the existing function, which keeps its
    // first spelling.
    TWdLexicalFunction* function = Find(caption);
    if (!function) {
        FList.push_back(std::make_unique<TWdLexicalFunction>(caption));
        function = FList.back().get();
    }
    FPrevCaption = caption;
    const QStringList parts = SplitFieldText(text, u',', u';');
    for (int i = 0; i < parts.size(); ++i) {
        FPrevSubItem = function->AddSubItem(parts[i]);
        // "a, b, c" sets the flag to true, true, false; the last part never points into the next
        // field.
        FPrevSubItem->SetKeepWithNext(i + 1 < parts.size());
    }
    return function;
}

QString TWdLexicalFunctions::Add(const QString& captionAndText) {
    const qsizetype equals = captionAndText.indexOf(u'=');
    if (equals >= 0) {
        FUseEqualsSign = true;
        const QString caption = captionAndText.left(equals).trimmed();
        Add(caption, captionAndText.mid(equals + 1).trimmed());
        return caption;
    }
    // A line such as "c" after "Syn = a, b" becomes a third value of "Syn".
    if (FUseEqualsSign && !FList.empty()) {
        const QString caption = FPrevCaption;
        Add(caption, captionAndText);
        return caption;
    }
    const QString caption = captionAndText.trimmed();
    Add(caption, QString());
    return caption;
}

TWdLexicalFunction* TWdLexicalFunctions::AddKova(const QString& caption, const QString& kovaId) {
    // Empty text yields no value, but this call still finds or makes the function and records its
    // caption.
    TWdLexicalFunction* function = Add(caption, QString());
    FPrevSubItem = function->AddSubItem(kovaId);
    FPrevSubItem->SetKovaId(kovaId);
    return function;
}

TWdLexicalFunctionSubItem* TWdLexicalFunctions::PrevSubItem() {
    TWdLexicalFunction* function = Find(FPrevCaption);
    if (!function)
        return nullptr;
    // A gloss or sound that comes before its value needs somewhere to go, so an empty value is
    // made for it.
    FPrevSubItem = function->LastSubItem() ? function->LastSubItem() : function->AddSubItem(QString());
    return FPrevSubItem;
}

void TWdLexicalFunctions::AddGloss(const QString& gloss, TWdWritingSystem* lang) {
    if (TWdLexicalFunctionSubItem* item = PrevSubItem())
        item->Gloss().SetTexts(lang, gloss);
}

void TWdLexicalFunctions::AddSound(const QString& sound) {
    if (TWdLexicalFunctionSubItem* item = PrevSubItem())
        item->SetSound(sound);
}

TWdVariant* TWdVariants::Add(const QString& text) {
    const QStringList parts = SplitFieldText(text, u',', u';');
    for (int i = 0; i < parts.size(); ++i) {
        FList.push_back(std::make_unique<TWdVariant>());
        FList.back()->SetVariantForm(parts[i]);
        FList.back()->SetKeepWithNext(i + 1 < parts.size());
    }
    // Without the empty check, text holding no form would return a variant from an earlier call,
    // or read the back of an empty list.
    return parts.isEmpty() ? nullptr : FList.back().get();
}
