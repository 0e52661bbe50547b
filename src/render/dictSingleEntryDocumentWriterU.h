#pragma once

#include "render/dictFormattedDocumentWriterU.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TLingEtymologyList;
class TWdBorrowedWord;
class TWdCrossRefs;
class TWdCustomField;
class TWdEncycInfo;
class TWdEntry;
class TWdExamples;
class TWdFieldObjects;
class TWdFilesField;
class TWdLexicalFunctions;
class TWdMainCrossRefs;
class TWdMorphologyInfo;
class TWdMultiformField;
class TWdNote;
class TWdParadigms;
class TWdPhoneticForms;
class TWdPictureFields;
class TWdScientificNames;
class TWdSemanticDomains;
class TWdSenses;
class TWdSubEntry;
class TWdUsage;
class TWdVariants;

/// The HTML page of one lexical entry as the main window shows it: name, homonym number and sound, the
/// entry's fields, its senses with glosses and fields, subsenses, subentries, pictures and links. Every
/// internal link's href is the index of its target in the page's link list.
class TWdSingleEntryDocumentWriter : public TWdFormattedDocumentWriter {
public:
    TWdSingleEntryDocumentWriter();

    /// Appends the page's lines to `html` and its link targets to `links`; the caller clears both first.
    void BuildLexicalEntryPage(QStringList& html, TWdEntry* entry, TWdLinkList& links,
                               TWdFieldTypes displayItems);

    TWdEntry* MainEntry() const { return FMainEntry; }
    /// Where the program's "Display/Icons" folder lies; the data folder (PlDataFolder) by default.
    QString ProgramFolder() const { return FProgramFolder; }
    void SetProgramFolder(const QString& folder) { FProgramFolder = folder; }
    /// Where pictures that a browser cannot show are converted to.
    QString TempFolder() const { return FTempFolder; }
    void SetTempFolder(const QString& folder) { FTempFolder = folder; }

private:
    void WriteStyleSheet(QStringList& html);
    void WriteEntryBody(QStringList& html, TWdLinkList* links, TWdEntry* entry, double leftIndent);
    void WriteSeeMainEntry(TWdWriterInfo& info, TWdEntry* entry);
    void WriteFields(TWdWriterInfo& info, const TWdFieldObjects& fields);
    void WriteField(TWdWriterInfo& info, const TWdFieldObject& field);
    void WriteSenses(TWdWriterInfo& info, const TWdSenses& senses);

    void WriteBorrowedWord(TWdWriterInfo& info, const TWdBorrowedWord& field);
    using TClassFor = std::function<QString(const TWdWritingSystem*)>;
    /// A field's texts: one text inline after its label, several on a line each (the vernacular first when
    /// given, then every shown writing system), each in the class `classFor` gives its writing system.
    void WriteTextsByLanguage(TWdWriterInfo& info, const TWdMultiformField& field, const TClassFor& classFor,
                              const TWdWritingSystem* vernacularFirst = nullptr);
    void WriteLabelledText(TWdWriterInfo& info, const TWdMultiformField& field, const QString& label);
    void WriteCategories(TWdWriterInfo& info, const TWdSemanticDomains& field);
    void WriteCrossRefs(TWdWriterInfo& info, const TWdCrossRefs& field);
    void WriteCustomField(TWdWriterInfo& info, const TWdCustomField& field);
    void WriteEncycInfo(TWdWriterInfo& info, const TWdEncycInfo& field);
    void WriteEtymology(TWdWriterInfo& info, const TLingEtymologyList& field);
    void WriteExamples(TWdWriterInfo& info, const TWdExamples& field);
    void WriteFiles(TWdWriterInfo& info, const TWdFilesField& field);
    void WritePictures(TWdWriterInfo& info, const TWdPictureFields& field);
    void WriteSubEntry(TWdWriterInfo& info, const TWdSubEntry& field);
    void WriteLexicalFunctions(TWdWriterInfo& info, const TWdLexicalFunctions& field);
    void WriteMainCrossRefs(TWdWriterInfo& info, const TWdMainCrossRefs& field);
    void WriteMorphology(TWdWriterInfo& info, const TWdMorphologyInfo& field);
    void WriteNotes(TWdWriterInfo& info, const TWdNote& field);
    void WriteParadigms(TWdWriterInfo& info, const TWdParadigms& field);
    void WritePartOfSpeech(TWdWriterInfo& info, const QString& partOfSpeech);
    void WritePhoneticForms(TWdWriterInfo& info, const TWdPhoneticForms& field);
    void WriteScientificNames(TWdWriterInfo& info, const TWdScientificNames& field);
    void WriteUsage(TWdWriterInfo& info, const TWdUsage& field);
    void WriteVariants(TWdWriterInfo& info, const TWdVariants& field);

    /// A cross-reference word as a link (when linking and the page has a link list) or as plain text.
    QString ReferenceLink(TWdWriterInfo& info, const QString& word, const QString& className, bool linking,
                          TWdEntry* target = nullptr);
    /// The label of a field format in the single view, else the translated default.
    QString FieldLabel(TWdFormatType type, const QString& tag, const QString& defaultLabel,
                       TWdFormatViewType view = TWdFormatViewType::fvtSingle) const;
    /// Links are made when the page has a link list and the format asks for `style`, or there is no format.
    bool IsLinking(const TWdWriterInfo& info, TWdFormatType type, const QString& tag,
                   TWdFieldLinkStyle style = TWdFieldLinkStyle::flsEntryLink) const;
    QString LabelSpan(const QString& label);
    QString Translate(const char* text) const;
    /// The sound cell of an entry name row.
    QString SoundCell(TWdWriterInfo& info, const QString& soundFile, const QString& open,
                      const QString& close);
    QString SoundIconUrl() const;
    /// "lex_Gloss" + the writing system's class suffix; plain "lex_Gloss" without a writing system.
    static QString GlossClass(const TWdWritingSystem* ws);
    /// Gloss writing systems, then the rest, as the lexicon lists them.
    std::vector<TWdWritingSystem*> ShownWritingSystems(bool glossOnly) const;
    TWdWritingSystem* Vernacular() const;
    bool VernacularRtl() const;
    int TextHeight(TWdFormatType type, const TWdWritingSystem* ws, const QString& text) const;
    /// Vertical offset that centres a text of `height` in a row of `rowHeight`.
    static QString PaddingCell(int rowHeight, int height);

    TWdEntry* FMainEntry = nullptr;
    TWdFieldTypes FDisplayItems;
    QString FProgramFolder;
    QString FTempFolder;
    /// Entries whose bodies are being written, so that a subentry that leads back cannot recurse.
    std::vector<const TWdEntry*> FBodyStack;
};
