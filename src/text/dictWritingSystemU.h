#pragma once

#include "text/classCaseInfoU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictAlphaButtonsU.h"
#include "text/dictDisplayNamesU.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <initializer_list>
#include <memory>

class TMzCollatorFactory;
class TPlTextConverter;
class TWdWritingSystems;

/// A small set of enumeration members, as the settings and searches pass them around.
template <typename E> class TWdEnumSet {
public:
    constexpr TWdEnumSet() = default;
    constexpr TWdEnumSet(std::initializer_list<E> members) {
        for (E member : members)
            Include(member);
    }
    constexpr void Include(E member) { FBits |= Bit(member); }
    constexpr void Exclude(E member) { FBits &= ~Bit(member); }
    constexpr bool Contains(E member) const { return (FBits & Bit(member)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TWdEnumSet&) const = default;

private:
    static constexpr unsigned Bit(E member) { return 1u << static_cast<unsigned>(member); }
    unsigned FBits = 0;
};

enum class TWdWritingSystemType { ltNone, ltLexiconMain, ltLexiconAlternative, ltGloss };
using TWdWritingSystemTypes = TWdEnumSet<TWdWritingSystemType>;

/// Which field the alphabet buttons select records by.
enum class TLingAlphaSelect { asLexicalEntryName, asLexicalCitationForm };

/// Options of the search functions.
enum class TLingSearchOption { dsMatchCase, dsMatchAccents, dsMatchWholeWords, dsMatchIgnoreChars };
using TLingSearchOptions = TWdEnumSet<TLingSearchOption>;

/// A language as the sorting and the utility classes see it: something with a language code.
class TMzWritingSystem : public TMzSortingParent {
public:
    virtual void SetCode(const QString& code) = 0;
};

/// One writing system of a lexicon: its names, language code, marker character, case and sort rules,
/// alphabet and buttons, direction, keyboard, default font and optional conversion of legacy text.
class TWdWritingSystem : public TMzWritingSystem {
public:
    explicit TWdWritingSystem(TWdWritingSystems* parent = nullptr);
    ~TWdWritingSystem() override;
    TWdWritingSystem(const TWdWritingSystem&) = delete;
    TWdWritingSystem& operator=(const TWdWritingSystem&) = delete;

    /// Empties the lists, names, code, keyboards and conversion; type, marker character, flags, direction,
    /// default font and export label stay.
    void Clear();
    /// Copies everything a configuration stores; the converter, parent and assign link stay.
    void Assign(const TWdWritingSystem& source);
    /// Whether everything `Assign` copies is the same.
    bool Equals(const TWdWritingSystem& other) const;
    /// Whether a change from `saved` needs the lexicon to be sorted and indexed again.
    bool IsChangedEnoughToReload(const TWdWritingSystem& saved) const;

    /// The stored code, else one derived from a few well-known English or French output names.
    QString GetCode() const override;
    void SetCode(const QString& code) override { FISOLangCode = code; }
    /// Its own factory, else the collection's, remembered from then on.
    TMzCollatorFactory* GetCollatorFactory() override;
    void SetCollatorFactory(TMzCollatorFactory* factory) { FCollatorFactory = factory; }

    /// The English name, else the French one, else the first: the name configuration files carry.
    QString GetOutputName() const;
    /// Whether `name` is the stored code or one of the display names, ignoring case; never for "".
    bool HasName(const QString& name) const;
    bool GetIsGlossLanguage() const { return FLanguageType == TWdWritingSystemType::ltGloss; }
    /// The rich-text language identifier: fixed for a few major languages, else the stored one.
    int GetRTFCode() const;
    void SetRTFCode(int code) { FRTFCode = code; }
    /// The system's language name of the keyboard layout (at most 64 characters), empty without one.
    QString GetKeyboardName() const;
    bool GetHasKeyboard() const { return FKeyboardId != 0; }

    /// Replaces the alphabet by a character list.
    void LoadAlphabet(const QString& text);
    QString ToLowerCase(const QString& text) const { return FCaseInfo.ToLowerCase(text); }
    QString ToUpperCase(const QString& text) const { return FCaseInfo.ToUpperCase(text); }
    QString ReverseWord(const QString& word) const { return FSorting.ReverseWord(word); }
    /// The item of sort group `n` that best stands for the letter in an alphabet: the first lower-case
    /// item, else the first beginning with a lower-case character, else the first.
    QString GetFirstLowerCaseChar(int n) const;
    /// Items joined by single spaces, as the configuration file writes lists.
    static QString ConvertToConfigString(const QStringList& list) { return list.join(QLatin1Char(' ')); }

    /// Gives a blank writing system of a recognised major language its names, case, sort order and input
    /// buttons, each only where it is still empty; derives input buttons for other languages.
    void LoadDefaultCaseAndSortOrderIfBlank();

    /// The mapping of legacy-encoded text to Unicode; setting a name makes the conversion needed.
    void SetRecodexMappingFilename(const QString& name);
    QString RecodexMappingFilename() const { return FRecodexMappingFilename; }
    bool NeedsUnicodeConvert() const { return FNeedsUnicodeConvert; }
    /// A name without a folder is looked for in "Convert" under `baseDir`.
    QString GetFullRecodexMappingFilename(const QString& baseDir) const;
    /// True when nothing needs converting; otherwise only when the engine is there and the mapping exists.
    bool InitialiseRecodexConverter(const TPlTextConverter* engine, const QString& baseDir);
    void ReleaseRecodexConverter();
    /// The converted text, or the text itself when there is nothing to convert with or conversion fails.
    QString ConvertToUnicode(const QString& text) const;
    /// Converts the case lists, associations, alphabet, simple sort order and ignore characters to
    /// Unicode, always starting from the unconverted lists, so a second call does not convert twice.
    void ConvertCaseAndSortOrder(const TPlTextConverter* engine, const QString& baseDir);

    TWdDisplayNames& DisplayNames() { return FDisplayNames; }
    const TWdDisplayNames& DisplayNames() const { return FDisplayNames; }
    TWdDisplayNames& Abbreviations() { return FAbbreviations; }
    const TWdDisplayNames& Abbreviations() const { return FAbbreviations; }
    TMzWritingSystemSorting& Sorting() { return FSorting; }
    const TMzWritingSystemSorting& Sorting() const { return FSorting; }
    TMzWritingSystemCaseInfo& CaseInfo() { return FCaseInfo; }
    const TMzWritingSystemCaseInfo& CaseInfo() const { return FCaseInfo; }
    QStringList& Alphabet() { return FAlphabet; }
    const QStringList& Alphabet() const { return FAlphabet; }
    TWdAlphaButtons& AlphaButtons() { return FAlphaButtons; }
    const TWdAlphaButtons& AlphaButtons() const { return FAlphaButtons; }
    TLingSpCharButtons& SpCharButtons() { return FSpCharButtons; }
    const TLingSpCharButtons& SpCharButtons() const { return FSpCharButtons; }

    bool IsIndexed() const { return FIsIndexed; }
    void SetIsIndexed(bool value) { FIsIndexed = value; }
    TWdWritingSystemType LanguageType() const { return FLanguageType; }
    void SetLanguageType(TWdWritingSystemType type) { FLanguageType = type; }
    QString MarkerChar() const { return FMarkerChar; }
    void SetMarkerChar(const QString& value) { FMarkerChar = value; }
    bool IsDisplayedWithLabel() const { return FIsDisplayedWithLabel; }
    void SetIsDisplayedWithLabel(bool value) { FIsDisplayedWithLabel = value; }
    bool AlphabetVisible() const { return FAlphabetVisible; }
    void SetAlphabetVisible(bool value) { FAlphabetVisible = value; }
    /// The code as stored, without the derivation of `GetCode`.
    QString ISOLangCode() const { return FISOLangCode; }
    Qt::LayoutDirection TextDirection() const { return FTextDirection; }
    void SetTextDirection(Qt::LayoutDirection value) { FTextDirection = value; }
    TLingAlphaSelect AlphaSelect() const { return FAlphaSelect; }
    void SetAlphaSelect(TLingAlphaSelect value) { FAlphaSelect = value; }
    quint32 KeyboardId() const { return FKeyboardId; }
    void SetKeyboardId(quint32 value) { FKeyboardId = value; }
    QString KeymanKeyboardName() const { return FKeymanKeyboardName; }
    void SetKeymanKeyboardName(const QString& value) { FKeymanKeyboardName = value; }
    QString ExportLabel() const { return FExportLabel; }
    void SetExportLabel(const QString& value) { FExportLabel = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    QString GetDefaultFontName() const { return FDefaultFontName; }
    void SetDefaultFontName(const QString& value) { FDefaultFontName = value; }
    TWdWritingSystems* Parent() const { return FParent; }
    void SetParent(TWdWritingSystems* parent) { FParent = parent; }
    /// The corresponding writing system of a copied collection, in both directions.
    TWdWritingSystem* AssignLink() const { return FAssignLink; }
    /// Pairs two writing systems (an original and its copy) both ways. Links only ever hold pairs, so
    /// whichever of the two is freed first can unlink the other; older partners are released first.
    static void LinkPair(TWdWritingSystem* a, TWdWritingSystem* b);
    void Unlink();

private:
    struct TSavedLists;

    const QStringList* Locales() const;
    void DeriveInputButtons();
    void SaveUnconvertedLists();
    void LoadConvertedLists();
    QStringList ConvertItems(const QStringList& items) const;

    TWdDisplayNames FDisplayNames;
    TWdDisplayNames FAbbreviations;
    bool FIsIndexed = false;
    TWdWritingSystemType FLanguageType = TWdWritingSystemType::ltNone;
    QString FMarkerChar;
    TMzWritingSystemSorting FSorting;
    TMzWritingSystemCaseInfo FCaseInfo;
    bool FIsDisplayedWithLabel = false;
    QStringList FAlphabet;
    bool FAlphabetVisible = true;
    TMzCollatorFactory* FCollatorFactory = nullptr;
    QString FISOLangCode;
    int FRTFCode = 0;
    /// The conversion engine while a converter is initialised; borrowed.
    const TPlTextConverter* FRecodex = nullptr;
    QString FRecodexConverterFile;
    QString FRecodexMappingFilename;
    bool FNeedsUnicodeConvert = false;
    Qt::LayoutDirection FTextDirection = Qt::LeftToRight;
    TLingAlphaSelect FAlphaSelect = TLingAlphaSelect::asLexicalEntryName;
    TWdAlphaButtons FAlphaButtons;
    TLingSpCharButtons FSpCharButtons;
    quint32 FKeyboardId = 0;
    QString FKeymanKeyboardName;
    QString FExportLabel;
    bool FEnabled = true;
    TWdWritingSystems* FParent = nullptr;
    QString FDefaultFontName;
    TWdWritingSystem* FAssignLink = nullptr;
    std::unique_ptr<TSavedLists> FSaved;
};
