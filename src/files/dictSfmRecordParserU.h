#pragma once

#include "core/dictMarkersU.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <unordered_map>

class TWdLexicon;
class TWdEntry;
class TWdEntryRecord;
class TWdDeferredParseEffects;
class TWdExample;
class TWdFieldUsageInfo;
class TWdFieldObjects;
class TWdParadigm;
class TWdRecordParseInfo;
class TWdSense;
class TWdWritingSystem;

/// A configured marker as the parser needs it: its type and its writing system, resolved once.
struct TWdParsedMarker {
    TWdMarker* Marker = nullptr;
    TWdMarkerType Type = TWdMarkerType::sfmNone;
    /// The marker's writing system; the main one when its language name is unknown.
    TWdWritingSystem* Language = nullptr;
};

/// The document's markers hashed by code (ignoring case); the first marker listing a code wins, as in
/// `TWdMarkers::GetMarkerFromSfmCode`.
class TWdSfmMarkerLookup {
public:
    explicit TWdSfmMarkerLookup(TWdLexicon& dictionary);
    /// Null for a code no marker lists.
    const TWdParsedMarker* Find(QStringView code) const;

private:
    // Looked up by view: a lexicon's fields are looked up millions of times, and a key string made for
    // each would cost more than the look-up.
    struct THash {
        using is_transparent = void;
        /// FNV-1a: markers are a few characters long, too short to pay for a stronger hash.
        size_t operator()(QStringView code) const {
            size_t hash = 14695981039346656037ULL;
            for (const QChar c : code)
                hash = (hash ^ c.unicode()) * 1099511628211ULL;
            return hash;
        }
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    std::unordered_map<QString, TWdParsedMarker, THash, TEqual> FByCode;
};

/// A date field read as days since 30 December 1899 (the fraction is the time of day); 0 when unreadable.
/// Read as "d/M/yyyy" with an optional time, else as day, English month name and year.
double ReadDateField(const QString& text);

/// The parse of one record into its entry: the state that lives from field to field.
class TWdSfmRecordParser {
public:
    /// `usage` and `effects`, when given, take what the parse would otherwise change in the lexicon
    /// itself, so that parsers can work on several records at once (see TWdDeferredParseEffects).
    TWdSfmRecordParser(TWdLexicon& dictionary, const TWdSfmMarkerLookup& markers, TWdRecordParseInfo& info,
                       QStringList& markersUsed, TWdFieldUsageInfo* usage = nullptr,
                       TWdDeferredParseEffects* effects = nullptr);

    /// True when the record is displayed and indexed.
    bool Parse(TWdEntryRecord* record);

private:
    struct TField {
        /// Valid while the record is parsed.
        QStringView Marker;
        QString Contents;
    };

    bool ParseLexicalForm(QStringView firstLine);
    void ApplyField(const TField& field);
    void Omit();
    void FlushSense();
    /// Where a field of the current sense goes (see the rule in the implementation).
    TWdFieldObjects& FieldList();
    bool IsMain(const TWdWritingSystem* ws) const;
    bool IsAlternative(const TWdWritingSystem* ws) const;

    void ApplyNameField(TWdMarkerType type, TWdWritingSystem* ws, const QString& text);
    void ApplySubEntry(TWdWritingSystem* ws, const QString& text);
    void ApplyPartOfSpeech(TWdWritingSystem* ws, const QString& text);
    void ApplySenseNumber(const QString& text);
    void ApplyGloss(TWdWritingSystem* ws, const QString& text);
    void ApplyDefinition(TWdWritingSystem* ws, const QString& text);
    void ApplyReversal(TWdWritingSystem* ws, const QString& text);
    void ApplySemanticDomain(TWdMarkerType type, const QString& text);
    void ApplyCrossReference(const QString& text);
    void ApplyCrossReferenceGloss(TWdWritingSystem* ws, const QString& text);
    void ApplyExample(TWdMarkerType type, TWdWritingSystem* ws, const QString& text);
    void ApplyContextSound(const QString& text);
    void ApplyParadigm(const TWdParsedMarker& marker, TWdWritingSystem* ws, const QString& text);
    void ApplyLexicalFunction(TWdMarkerType type, TWdWritingSystem* ws, const QString& text);
    void ApplyAttachedFile(TWdMarkerType type, TWdWritingSystem* ws, const QString& text);
    bool ApplyOtherField(const TWdParsedMarker& marker, TWdWritingSystem* ws, const QString& text);

    void FileAffix(const QString& lexicalForm);
    void RemoveFromIndexes();

    TWdLexicon& FDict;
    TWdFieldUsageInfo& FUsage;
    TWdDeferredParseEffects* FEffects;
    const TWdSfmMarkerLookup& FMarkers;
    TWdRecordParseInfo& FInfo;
    QStringList& FMarkersUsed;
    TWdWritingSystem* FMain;

    TWdEntryRecord* FRecord = nullptr;
    TWdEntry* FEntry = nullptr;
    TWdSense* FSense = nullptr;
    QStringView FPrevMarker;
    TWdMarkerType FPrevType = TWdMarkerType::sfmLexeme;
    TWdExample* FExample = nullptr;
    TWdParadigm* FParadigm = nullptr;
    bool FDisplayed = true;
    bool FGoOn = true;
    /// Only a rule that asks for a marker to exist needs the record's markers.
    bool FCollectMarkers = false;
};
