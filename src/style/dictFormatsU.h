#pragma once

#include "style/dictFormatU.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TWdWritingSystem;
class TWdWritingSystems;

/// What a new custom-field format needs to know of one custom-field setting.
struct TWdCustomFieldFormatSource {
    bool Enabled = true;
    QString Tag;
    /// The caption in "en", which becomes the single-entry label.
    QString Caption;
    QString Description;
    /// Scientific names and literal meanings have formats of their own.
    bool IsScientificName = false;
    bool IsLiteralMeaning = false;
};

/// A user style with its compiled pattern (see `TWdUserStyleFormat::GetPattern`).
struct TWdUserStylePattern {
    TWdUserStyleFormat* Format = nullptr;
    QRegularExpression RegEx;
};

/// All formats of a lexicon, owned, in insertion order. Look-ups return the first match in list order;
/// tags compare exactly and an empty tag matches only an empty tag.
class TWdFormats {
public:
    TWdFormats() = default;
    ~TWdFormats();
    TWdFormats(const TWdFormats&) = delete;
    TWdFormats& operator=(const TWdFormats&) = delete;

    TWdFieldFormat* AddFieldFormat(TWdFormatType type, const QString& tag = {},
                                   TWdWritingSystem* ws = nullptr);
    TWdFieldFormat* AddFieldFormat(TWdFormatType type, TWdWritingSystem* ws) {
        return AddFieldFormat(type, {}, ws);
    }
    TWdInterfaceFormat* AddInterfaceFormat(TWdFormatType type, TWdWritingSystem* ws = nullptr);
    /// "Arial" 10 point in the single view and 9 in the multiple view, plain black.
    TWdUserStyleFormat* AddUserStyleFormat(TWdUserStyleType styleType, const QString& tag);
    /// The format with that type, tag and writing system, else a new one of the class the type calls for
    /// (interface formats take no tag; a new user style is of type usQRV).
    TWdFormat* FindOrAdd(TWdFormatType type, const QString& tag, TWdWritingSystem* ws);

    /// Ignores the tag.
    TWdFormat* GetFormat(TWdFormatType type, const TWdWritingSystem* ws) const;
    /// Ignores the writing system.
    TWdFormat* GetFormat(TWdFormatType type, const QString& tag) const;
    TWdFormat* GetFormat(TWdFormatType type, const QString& tag, const TWdWritingSystem* ws) const;
    TWdFormat* GetFormat(TWdFormatType type) const;
    /// The same look-ups as field formats: null when nothing is found or the found format is no field
    /// format.
    TWdFieldFormat* GetFieldFormat(TWdFormatType type, const TWdWritingSystem* ws) const;
    TWdFieldFormat* GetFieldFormat(TWdFormatType type, const QString& tag) const;
    TWdFieldFormat* GetFieldFormat(TWdFormatType type, const QString& tag, const TWdWritingSystem* ws) const;
    TWdFieldFormat* GetFieldFormat(TWdFormatType type) const;
    TWdUserStyleFormat* GetUserFormat(const QString& tag) const;
    /// The style of that view of the format found by type, tag and writing system, or null.
    TMzFontStyleInfo* GetFontInfo(TWdFormatType type, const QString& tag, TWdFormatViewType viewType,
                                  const TWdWritingSystem* ws) const;
    QString GetFontName(TWdFormatType type, const QString& tag, TWdFormatViewType viewType,
                        const TWdWritingSystem* ws) const;

    bool HasFormat(TWdFormatType type) const { return GetFormat(type) != nullptr; }
    bool HasFormat(TWdFormatType type, const TWdWritingSystem* ws) const {
        return GetFormat(type, ws) != nullptr;
    }
    bool HasFormat(TWdFormatType type, const QString& tag) const { return GetFormat(type, tag) != nullptr; }
    bool HasFormat(TWdFormatType type, const QString& tag, const TWdWritingSystem* ws) const {
        return GetFormat(type, tag, ws) != nullptr;
    }
    /// Whether any format belongs to `ws`.
    bool HasLanguage(const TWdWritingSystem* ws) const;
    bool HasUserStyleType(TWdUserStyleType styleType) const;
    int IndexOf(const TWdFormat* format) const;
    int Count() const { return static_cast<int>(FList.size()); }
    TWdFormat* Item(int i) const { return FList[static_cast<size_t>(i)].get(); }
    TWdFormat* operator[](int i) const { return Item(i); }

    /// Removes and frees the format only when it may be deleted; returns whether it did.
    bool Delete(int index);
    void Clear() { FList.clear(); }
    /// Deep copy keeping each format's class. The copies still point at `source`'s writing systems;
    /// re-point them with `UpdateLanguagePointers` or `RepointWritingSystems`.
    void Assign(const TWdFormats& source);
    /// Same count and equal formats position by position.
    bool Equals(const TWdFormats& other) const;

    /// Font names of all views of the formats of `ws`, sorted without regard to case, without
    /// duplicates; empty for no writing system.
    QStringList GetFontNamesForWritingSystem(const TWdWritingSystem* ws) const;
    /// Makes `font` the default font of `ws` and the font of every view of its formats.
    void ChangeDefaultFontName(TWdWritingSystem* ws, const QString& font);
    /// Sets the font of every view of the formats of those types that belong to `ws` (null: to none).
    void ChangeFontNames(const TWdFormatTypes& types, const TWdWritingSystem* ws, const QString& font);
    void ChangeFontNames(const TWdFormatTypes& types, const QString& font) {
        ChangeFontNames(types, nullptr, font);
    }
    void RemoveLanguageFormats(const TWdWritingSystem* ws);
    /// Moves each format to the writing system of `writingSystems` whose assign link is its present one;
    /// formats for which there is none are deleted.
    void UpdateLanguagePointers(const TWdWritingSystems& writingSystems);
    /// Moves each format from a writing system of `from` to the one at the same position in `to`;
    /// formats whose writing system has no counterpart are deleted.
    void RepointWritingSystems(const TWdWritingSystems& from, const TWdWritingSystems& to);

    /// The codes that the inline formatting codes reserve: "fi", "fv", "fe", "fn", "fr", "fb", "ul", "ui".
    static bool IsReservedUserStyleName(const QString& tag);
    /// Tags of the user styles of `styleType`, in list order.
    QStringList GetUserStyleTags(TWdUserStyleType styleType) const;
    /// The compiled patterns of all user styles; a style whose pattern does not compile is left out.
    std::vector<TWdUserStylePattern> GetUserStylePatterns() const;

    /// The default formats of a main, alternative or gloss writing system, added only when `ws` has no
    /// format yet; labels in every interface locale of `locales`.
    void InitialiseWithLangSpecificFields(TWdWritingSystem* ws, const QStringList* locales);
    /// The default formats of no writing system, each added only when its type (for notes, its tag)
    /// has none.
    void InitialiseWithOtherFields(const QStringList* locales);
    void InitialiseWithDefaultUserStyles(const QString& vernacularFont);
    /// A format for every enabled custom field that has none yet, except scientific names and literal
    /// meanings.
    void InitialiseWithCustomFields(const std::vector<TWdCustomFieldFormatSource>& settings);

private:
    template <typename F> TWdFormat* FindFirst(F&& matches) const;
    template <typename T> T* Append(std::unique_ptr<T> format);

    std::vector<std::unique_ptr<TWdFormat>> FList;
};
