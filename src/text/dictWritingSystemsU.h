#pragma once

#include "text/dictWritingSystemU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMzCollatorFactory;
class TPlTextConverter;
struct TWdGlossPreset;

/// The writing systems of a lexicon in order: the first is the main (vernacular) one, then alternative
/// and gloss ones. Writing systems it creates are owned; ones added by reference are only listed.
class TWdWritingSystems {
public:
    /// `locales` are the interface-language codes under which new writing systems get their names.
    explicit TWdWritingSystems(TMzCollatorFactory* factory = nullptr,
                               const QStringList& locales = {QStringLiteral("en")});
    ~TWdWritingSystems();
    TWdWritingSystems(const TWdWritingSystems&) = delete;
    TWdWritingSystems& operator=(const TWdWritingSystems&) = delete;

    /// Appends a new owned writing system that ignores "-" and "=" when sorting.
    TWdWritingSystem* Add();
    /// Lists a writing system owned elsewhere.
    void Add(TWdWritingSystem* ws);
    /// Appends a new owned gloss writing system. A preset name ("English", "French", ...) gives an indexed
    /// gloss writing system with that language's names, marker character, case and sort rules; another
    /// name only becomes the English display name.
    TWdWritingSystem* AddByName(const QString& name);
    /// Inserts an indexed alternative writing system before the first gloss one, its marker character
    /// the number of alternative writing systems.
    TWdWritingSystem* AddAlternative(const QString& name);
    /// Replaces the contents by copies of `source`'s writing systems, each linked with its original
    /// through `AssignLink` in both directions.
    void Assign(TWdWritingSystems& source);
    /// Whether both have equal writing systems in the same order.
    bool Equals(const TWdWritingSystems& other) const;

    void Clear();
    /// Unlists `ws` and frees it when owned.
    void Remove(TWdWritingSystem* ws);
    void RemoveLanguage(const QString& name);
    /// Removes the writing system that is the copy of `ws`.
    void RemoveLanguageAsAssignLink(const TWdWritingSystem* ws);
    /// Swaps two places; ignored when either index is out of range.
    void Exchange(int i, int j);
    int IndexOf(const TWdWritingSystem* ws) const;
    bool HasLanguage(const QString& name) const { return GetLanguageFromName(name) != nullptr; }
    bool HasLanguage(const TWdWritingSystem* ws) const { return IndexOf(ws) >= 0; }
    int Count() const { return static_cast<int>(FList.size()); }
    TWdWritingSystem* Item(int i) const { return FList[static_cast<size_t>(i)]; }
    TWdWritingSystem* operator[](int i) const { return Item(i); }
    /// The main writing system: the first one, or null when there is none.
    TWdWritingSystem* Main() const { return FList.empty() ? nullptr : FList.front(); }

    int CountByType(TWdWritingSystemTypes types) const;
    /// The n-th (from 0) writing system whose type is in `types`, or null.
    TWdWritingSystem* GetByType(TWdWritingSystemTypes types, int n) const;
    TWdWritingSystem* GetFirstGlossLanguage() const;
    /// The first writing system of type main.
    TWdWritingSystem* GetLexiconLanguage() const;
    bool IncludesLexiconLanguage() const { return GetLexiconLanguage() != nullptr; }
    int GetGlossLanguageCount() const;
    int AlternativeLanguageCount() const;

    /// The first writing system that answers to `name` (code or display name, ignoring case), or null.
    TWdWritingSystem* GetLanguageFromName(const QString& name) const;
    /// Marker characters compare exactly.
    TWdWritingSystem* GetLanguageFromMarkerChar(const QString& ch) const;
    bool IsMarkerCharUsed(const QString& ch) const { return GetLanguageFromMarkerChar(ch) != nullptr; }
    /// The writing system whose assign link is `ws`.
    TWdWritingSystem* GetLanguageFromAssignLink(const TWdWritingSystem* ws) const;
    bool HasCode(const QString& code) const;

    /// Makes `ws` the main writing system; the former main one becomes an indexed alternative one and
    /// the two change places.
    void UseAsMainLexiconLanguage(TWdWritingSystem* ws);
    /// Moves the named writing system to `index`, one neighbour at a time.
    void ChangePosition(const QString& name, int index);
    /// True only when every writing system's converter could be initialised.
    bool InitialiseRecodexConverters(const TPlTextConverter* engine, const QString& baseDir);

    TMzCollatorFactory* CollatorFactory() const { return FCollatorFactory; }
    void SetCollatorFactory(TMzCollatorFactory* factory) { FCollatorFactory = factory; }
    const QStringList& Locales() const { return FLocales; }
    void SetLocales(const QStringList& locales) { FLocales = locales; }

private:
    TWdWritingSystem* CreateOwned();
    void ApplyGlossPreset(TWdWritingSystem& ws, const TWdGlossPreset& preset) const;

    std::vector<TWdWritingSystem*> FList;
    std::vector<std::unique_ptr<TWdWritingSystem>> FCreateList;
    TMzCollatorFactory* FCollatorFactory = nullptr;
    QStringList FLocales;
};
