#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TWdWritingSystem;
class TWdWritingSystems;

/// What a field of the database means, whichever marker code a lexicon gives it.
enum class TWdMarkerType : quint8 {
    sfmNone,
    sfmLexeme,
    sfmCitationForm,
    sfmHomonymNumber,
    sfmSubEntry,
    sfmPartOfSpeech,
    sfmSenseNumber,
    sfmMainEntryCrossRef,
    sfmGloss,
    sfmDefinition,
    sfmReversal,
    sfmMorphology,
    sfmAntonym,
    sfmSynonym,
    sfmSemanticDomain,
    sfmSemanticIndex,
    sfmAcademicDomain,
    sfmCrossRef,
    sfmCrossRefGloss,
    sfmExample,
    sfmExampleRef,
    sfmExampleGloss,
    sfmLiteralMeaning,
    sfmContextSound,
    sfmDate,
    sfmPicture,
    sfmSound,
    sfmParadigmLabel,
    sfmParadigmForm,
    sfmParadigmGloss,
    sfmParadigmUserDefined,
    sfmBorrowedWord,
    sfmEtymology,
    sfmEtymologyGloss,
    sfmPluralForm,
    sfmSingularForm,
    sfmScientificName,
    sfmLexFunction,
    sfmLexFunctionValue,
    sfmLexFunctionGloss,
    sfmEncyclopedicInfo,
    sfmBibliography,
    sfmPhoneticForm,
    sfmCVPattern,
    sfmUsage,
    sfmRestrictions,
    sfmVariantForm,
    sfmVariantComment,
    sfm1d,
    sfm1e,
    sfm1i,
    sfm1p,
    sfm1s,
    sfm2d,
    sfm2p,
    sfm2s,
    sfm3d,
    sfm3p,
    sfm3s,
    sfm4d,
    sfm4p,
    sfm4s,
    sfmFile,
    sfmFileCaption,
    sfmFileImage,
    sfmNotesAnthro,
    sfmNotesDiscourse,
    sfmNotesGrammar,
    sfmNotesPhonology,
    sfmNotesQuestions,
    sfmNotesSocioling,
    sfmNotesGeneral,
};

/// The English name of a marker type, as shown and as stored in configuration files; empty for none.
QString GetMarkerTypeDescription(TWdMarkerType type);
/// The 71 types with a description, in the order the configuration wizard lists them.
const std::vector<TWdMarkerType>& MarkerTypesInListOrder();
/// Whether the marker's display name is followed by its language name in brackets.
bool IsMarkerTypeShownWithLanguage(TWdMarkerType type);

/// One configured field marker: the codes that map to a field type, and the writing system of its text.
class TWdMarker {
public:
    TWdMarkerType MarkerType() const { return FType; }
    void SetMarkerType(TWdMarkerType type) { FType = type; }
    /// Output name of the writing system of the field; empty for language-neutral markers.
    QString LanguageName() const { return FLang; }
    void SetLanguageName(const QString& name) { FLang = name; }
    /// Caption of a user-defined paradigm.
    QString FieldLabel() const { return FLabel; }
    void SetFieldLabel(const QString& label) { FLabel = label; }
    /// The writing system resolved from the language name by whoever first needed it; borrowed.
    TWdWritingSystem* Language() const { return FLanguage; }
    void SetLanguage(TWdWritingSystem* ws) { FLanguage = ws; }
    /// Parsing ignores a disabled marker.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }

    QStringList& SfmCodes() { return FSfmCodes; }
    const QStringList& SfmCodes() const { return FSfmCodes; }
    QString FirstSfmCode() const { return FSfmCodes.isEmpty() ? QString() : FSfmCodes.first(); }
    /// The codes joined by ", ".
    QString SfmCodesCommaSeparated() const { return FSfmCodes.join(QStringLiteral(", ")); }
    /// Splits at commas and trims each part; a text without a comma is taken as the single code it is.
    void SetSfmCodesCommaSeparated(const QString& text);
    /// Whether `code` is one of the codes, ignoring ASCII case.
    bool HasSfmCode(const QString& code) const;
    QString Description() const { return GetMarkerTypeDescription(FType); }

    /// Copies everything but the resolved writing system.
    void Assign(const TWdMarker& source);
    bool Equals(const TWdMarker& other) const;

private:
    TWdMarkerType FType = TWdMarkerType::sfmNone;
    QString FLang;
    QString FLabel;
    TWdWritingSystem* FLanguage = nullptr;
    bool FEnabled = true;
    QStringList FSfmCodes;
};

/// The configured markers of a lexicon, owned, in the order the wizard and the configuration file use.
class TWdMarkers {
public:
    TWdMarkers();
    ~TWdMarkers();
    TWdMarkers(const TWdMarkers&) = delete;
    TWdMarkers& operator=(const TWdMarkers&) = delete;

    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TWdMarker* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    TWdMarker* operator[](int i) const { return Items(i); }
    int IndexOf(const TWdMarker* marker) const;
    /// Swaps two places; ignored when either is out of range.
    void Exchange(int i, int j);

    /// Deep copy; resolved writing systems are not copied.
    void Assign(const TWdMarkers& source);
    bool Equals(const TWdMarkers& other) const;

    /// Appends a marker for the codes in `codeText` (split at commas), in `ws` or language-neutral.
    TWdMarker* Add(TWdMarkerType type, const QString& codeText, const TWdWritingSystem* ws = nullptr);
    /// The same by type description; null when the description names no type.
    TWdMarker* Add(const QString& description, const QString& codeText, const TWdWritingSystem* ws);
    TWdMarker* AddMarkerIfDoesNotExist(TWdMarkerType type, const TWdWritingSystem* ws, const QString& code);
    bool HasMarker(TWdMarkerType type, const TWdWritingSystem* ws) const {
        return FindMarkerOfType(type, ws) != nullptr;
    }
    void Remove(TWdMarker* marker);

    /// The first marker listing `code`, ignoring ASCII case.
    TWdMarker* GetMarkerFromSfmCode(const QString& code) const;
    /// The first marker of `type` in `ws`; with no writing system, the first language-neutral one.
    TWdMarker* FindMarkerOfType(TWdMarkerType type, const TWdWritingSystem* ws) const;
    /// First code of the first marker of `type` in any language.
    QString GetSfmCodeFromMarkerType(TWdMarkerType type) const;
    QString GetSfmCodeFromMarkerType(TWdMarkerType type, const TWdWritingSystem* ws) const;

    /// Matches descriptions ignoring case, also with their spaces removed; "Sound" and "Example Sound"
    /// are older names still found in configuration files.
    static TWdMarkerType GetMarkerTypeFromDescription(const QString& text);
    /// Types whose markers must name a writing system.
    static bool MustHaveLanguage(TWdMarkerType type);
    /// Types shown on the paradigm-markers page rather than with the other markers.
    static bool IsParadigmMarker(TWdMarkerType type);

    /// Puts the default marker set in front: existing markers of a step's type and language keep their
    /// codes, missing ones are created with the default code.
    void AddDefaultMarkers(const TWdWritingSystem* mainWs, const TWdWritingSystems& writingSystems);
    /// Rebuilds the codes derived from `ws`'s marker character after that character changed.
    void ChangeMarkerChar(const TWdWritingSystem* ws);
    void ChangeVernacularLanguageName(const QString& oldName, const QString& newName);
    void RemoveLanguage(const QString& languageName);
    /// The first marker of `type` gets the codes in `codeText`.
    void ChangeMarkerSfmCode(TWdMarkerType type, const QString& codeText);
    void ResetLanguagePointers();

    /// The name the record editor shows for a marker code: the field-data program's name for it unless
    /// that is empty or "*", else the configured type's description (with the language for the types that
    /// carry it), else empty.
    QString GetMarkerDisplayName(const QString& code, const QString& fieldDataName = QString()) const;

private:
    class TDefaultPlacer;

    std::vector<std::unique_ptr<TWdMarker>> FList;
};
