#pragma once

#include "files/dictDatabaseFileParserU.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>
#include <memory>
#include <vector>

class QXmlStreamReader;
class TWdCustomFieldSetting;
class TWdEntry;
class TWdEntryRecord;
class TWdExample;
class TWdFieldObject;
class TWdFieldObjects;
class TWdLanguageDefinitions;
class TWdRange;
class TWdRangeElement;
class TWdRelation;
class TWdSense;
class TWdSubEntry;
class TWdWritingSystem;

/// The objects open while a Kova file is read; each null when none is open.
struct TWdKovaParsingInfo {
    TWdEntryRecord* Recrd = nullptr;
    TWdEntry* Entry = nullptr;
    TWdSense* Sense = nullptr;
    TWdExample* Example = nullptr;
    TWdRange* Range = nullptr;
    TWdRelation* Relation = nullptr;
    TWdCustomFieldSetting* CustomField = nullptr;
    TWdRangeElement* RangeElement = nullptr;
    /// The code of the main lexicon writing system as the reader knows it.
    QString MainLanguageCode;
};

/// Where and why the XML reader gave up on a file.
struct TWdKovaXmlError {
    QString Message;
    qint64 Line = 0;
    qint64 Column = 0;
    bool IsSet() const { return !Message.isEmpty(); }
};

/// Reads a Kova XML lexicon, plain or enciphered, into records, entries, senses and field objects, making
/// a writing system for every language code it meets and filling the settings' ranges. Cross-references
/// are resolved by `ResolveRelationLinks` once the records are sorted and numbered.
class TWdKovaFileParser : public TWdDatabaseFileParser {
public:
    explicit TWdKovaFileParser(TWdLexicon* dictionary);
    ~TWdKovaFileParser() override;

    /// Reads the lexicon's file. A missing file reads as an empty lexicon; false when the XML reader
    /// rejected the file or the file is not a Kova lexicon (see `XmlError`), the records read before the
    /// error staying in the lexicon for the caller to drop.
    bool Execute(TWdProgress* progress) override;
    /// Reads Kova text held in memory, as if it were the lexicon's file.
    bool ExecuteOnData(const QByteArray& data);
    /// Links cross-references, main cross-references and lexical functions to their targets and hangs
    /// the complex forms and variants that name a component under it.
    void ResolveRelationLinks(TWdProgress* progress);

    /// The lexicon has no configuration yet: its main language is taken from the file.
    bool IsFirstTime() const { return FIsFirstTime; }
    void SetIsFirstTime(bool value) { FIsFirstTime = value; }
    const TWdKovaXmlError& XmlError() const { return FXmlError; }
    /// Sub-entry links that were not made because they would have put an entry under itself.
    int SkippedCycleCount() const { return FSkippedCycles; }

private:
    /// One element being read: its name, attributes and, inside a `text` element, its text so far.
    struct TFrame {
        QString Name;  ///< as written
        QString Lower; ///< lower-cased
        QXmlStreamAttributes Attributes;
        QString Text;
        QString Attr(const char* name) const { return Attributes.value(QLatin1String(name)).toString(); }
    };

    using THandler = void (TWdKovaFileParser::*)();

    void ReadXml(QXmlStreamReader& xml);
    void StartElement(QXmlStreamReader& xml);
    void EndElement();
    const TFrame* Parent(int up = 1) const;

    // Element starts (dictKovaFileParserU.cpp).
    void StartEntry(const TFrame& frame);
    void StartSense(const TFrame& frame);
    void StartSubsense(const TFrame& frame);
    void StartExample(const TFrame& frame);
    void StartField(const TFrame& frame);
    void StartIllustration(const TFrame& frame);
    void StartMedia(const TFrame& frame);
    void StartRelation(const TFrame& frame);
    void StartTrait(const TFrame& frame);
    void StartRangeElement(const TFrame& frame);
    void StartRange(const TFrame& frame);

    // Text of `text` elements (dictKovaTextsU.cpp).
    void TextEnded(const QString& text);
    void FormTextEnded(const QString& text, const QString& lang, const QString& grandparent);
    void LexicalUnitText(const QString& text, const QString& lang);
    void CitationText(const QString& text, const QString& lang);
    void ReversalText(const QString& text, TWdWritingSystem* ws);
    void FieldText(const QString& text, const QString& lang, const TFrame& field);
    void NoteText(const QString& text, const QString& lang, const TFrame& note);
    void TakeMainLanguageFrom(const QString& code, const QString& written);

    // Closing handlers.
    void EndEntry();
    void EndSense();
    void EndSubsense();
    void EndExample();
    void EndRelation();
    void EndRange();
    void EndRangeElement();
    void EndRanges();

    // After reading.
    void FinishReading(const QString& declaredEncoding);
    void BuildEntryTable();
    void ResolveSubEntries();
    void ReadRangesFiles();

    // Writing systems for language codes (dictKovaLanguagesU.cpp).
    QString GetDialectName(const QString& code) const;
    TWdWritingSystem* FindOrAddAltLanguage(const QString& code);
    TWdWritingSystem* FindOrAddGlossLanguage(const QString& code);
    void ApplyLanguageDefinition(TWdWritingSystem* ws);
    const TWdLanguageDefinitions& LanguageDefinitions();
    QString IsoLanguageName(const QString& code) const;

    // Relations (dictKovaRelationsU.cpp).
    void ResolveRelation(TWdRelation* relation);
    void ConnectComponent(TWdRelation* relation, TWdEntry* holder);
    TWdEntry* EntryOfSenseId(const QString& id) const;
    /// Hanging `child` under `parent` would put an entry under itself or under one of its own sub-entries.
    static bool WouldMakeCycle(const TWdEntry* parent, const TWdEntry* child);

    TWdFieldObjects* FieldList();
    TWdSense* SenseOf(TWdFieldObjects* list) const;

    TWdKovaParsingInfo FInfo;
    std::vector<TWdSubEntry*> FSubEntries;
    std::vector<TWdFieldObject*> FRelations;
    QStringList FRangesFilenames;
    QHash<QString, TWdEntry*> FEntryTable;
    QHash<QString, TWdSense*> FSenseTable;
    QHash<QString, THandler> FClosing;
    bool FIsFirstTime = false;
    std::vector<TFrame> FStack;
    /// Depth of the open `text` element in FStack, or -1.
    int FTextDepth = -1;
    /// Inside an entry marked deleted.
    int FDeletedDepth = -1;
    TWdKovaXmlError FXmlError;
    int FSkippedCycles = 0;
    std::unique_ptr<TWdLanguageDefinitions> FLanguageDefinitions;
};

/// Reads a separate Kova ranges file into ranges that the main file declared.
class TLingKovaRangesFileParser : public TWdFileParser {
public:
    TLingKovaRangesFileParser(const QString& fileName, class TWdRanges* ranges);
    bool Execute(TWdProgress* progress) override;

private:
    class TWdRanges* FRanges;
};
