#pragma once

#include "render/dictFormattedDocumentWriterU.h"
#include "style/classDocumentStylesU.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TLingEtymologyList;
class TWdCategory;
class TWdCrossRefs;
class TWdCustomField;
class TWdEncycInfo;
class TWdEntry;
class TWdEntryRecord;
class TWdExamples;
class TWdFieldObjects;
class TWdIndexRecord;
class TWdLexicalFunctions;
class TWdMorphologyInfo;
class TWdMultiformField;
class TWdNote;
class TWdParadigms;
class TWdPhoneticForms;
class TWdPictureField;
class TWdPictureFields;
class TWdProgress;
class TWdScientificNames;
class TWdSemanticDomains;
class TWdSense;
class TWdVariants;
class TWdWritingSystem;

/// A fixed style name and the name a word processor shows for it.
struct TLingStyleInfo {
    const char16_t* Name;
    const char16_t* DisplayName;
};

/// The 41 fixed style names of the documents.
extern const TLingStyleInfo kLingStyleInfo[41];

/// The display name of a fixed style name (ignoring ASCII case); "WD Gloss (" + rest + ")" for another
/// name that starts with "wdGloss"; empty otherwise.
QString LingStyleDisplayName(const QString& name);

/// A style name made safe for every format: letters, digits and "_" only, anything else becomes "_".
QString SafeStyleName(const QString& name);

/// Writes many entries one after another: the main window's letter, category, search-result and index
/// pages, and the bodies and style sheet of the dictionary documents. The entry layout (paragraphs,
/// labels, punctuation, style names) is decided here for every format; derived writers change only how a
/// paragraph, span, link, picture or section is spelled.
class TWdMultipleEntryDocumentWriter : public TWdFormattedDocumentWriter {
public:
    TWdMultipleEntryDocumentWriter();
    ~TWdMultipleEntryDocumentWriter() override;

    // --- Pages of the main window. Each appends a whole HTML page to `html` and the targets of its
    // internal links to `links`.
    /// All displayed entries whose first letter is `startChar`.
    void BuildAlphaLinesPage(QStringList& html, const QString& startChar, TWdLinkList& links,
                             TWdFieldTypes displayItems);
    /// One category with its description, entries, parent and sub-categories.
    void BuildCategoryPage(QStringList& html, TWdCategory* category, TWdLinkList& links,
                           TWdFieldTypes displayItems);
    /// The entries of the records, in list order.
    void BuildSearchResultsPage(QStringList& html, const std::vector<TWdEntryRecord*>& records,
                                TWdLinkList& links, TWdFieldTypes displayItems);
    /// The entries behind one index item.
    void BuildIndexMultiEntryPage(QStringList& html, TWdIndexRecord* indexRecord, TWdLinkList& links,
                                  TWdFieldTypes displayItems);

    /// The paragraphs of one entry. `links` is given for the main window's pages only; `lexPath` prefixes
    /// links between the files of a web export.
    void BuildEntryLine(TWdEntry* entry, QStringList& lines, const QString& lexPath,
                        TWdFieldTypes displayItems, bool isSubEntry, TWdLinkList* links);

    // --- Document bodies; each sets the settings' ExportCount.
    void AddBodyLexEntries(QStringList& lines, TWdProgress* progress, TWdFieldTypes displayItems);
    void AddBodyClassifiedLexEntries(QStringList& lines, TWdFieldTypes displayItems, TWdProgress* progress);
    void AddBodyIndexEntries(QStringList& lines, TWdWritingSystem* indexLanguage, TWdFieldTypes displayItems,
                             TWdProgress* progress);
    /// The distinct first letters of the index's item names, sorted and without primary duplicates.
    QStringList CollectIndexLetters(TWdWritingSystem* language, const std::vector<TWdIndexRecord*>& records);

    // --- Styles.
    void BuildStyles(TWdDisplayMode displayMode);
    /// The CSS of HTML output, after `BuildStyles`.
    void WriteStyleSheet(QStringList& lines, TWdDisplayMode displayMode);
    TMzParagraphStyles& ParagraphStyles() { return FParagraphStyles; }
    TMzCharacterStyles& CharacterStyles() { return FCharacterStyles; }
    /// base + the writing system's output name made a style name.
    static QString LanguageStyleName(const QString& base, const TWdWritingSystem* ws);
    /// base + the tag's alphabetic-only form, made a style name.
    static QString TagStyleName(const QString& base, const QString& tag);

    // --- Files.
    /// Lines in the lexicon's encoding; a failure adds "Failed to write file %s" to Errors. Always 0.
    int SaveLinesInLexiconEncoding(const QString& fileName, const QStringList& lines);
    bool SaveLinesUtf8(const QString& fileName, const QStringList& lines);
    /// "UTF-8" for a UTF-8 lexicon, else "iso-8859-1".
    QString GetCharsetName() const;

    QString HardSpaces(int count) override;
    bool EndsWithSpace(const QString& text) override;
    /// The text ends in punctuation, or in a closing quote or bracket after punctuation.
    static bool EndsWithPunctuation(const QString& text);
    /// Upper case + "  -  " + lower case of the letter when they differ, else the lower case.
    QString LetterTitle(const QString& letter, const TWdWritingSystem* ws = nullptr) const;

    // --- The operations derived formats replace.
    /// Appends the pending picture output as one line and clears it.
    virtual void FlushPictures(QStringList& lines);
    virtual QString WriteHeadword(TWdLinkList* links, TWdEntry* entry);
    /// Collects the pictures of a field into the pending picture output; writes no text.
    virtual QString BuildPicturesOutput(TWdWriterInfo& info, const TWdPictureFields& pictureFields);
    virtual QString WritePicture(const QString& fullFileName, const TWdPictureField& pictureField,
                                 double widthCm);
    virtual QString HeadwordSeparator();
    virtual void StartLetterSection(QStringList& lines, int n, const QString& title);
    virtual void EndDocumentBody(QStringList& lines);
    virtual void StartCategorySection(QStringList& lines, int n, const QString& title);
    virtual void StartIndexLetterSection(QStringList& lines, int& sectionCounter, bool asTable,
                                         const QString& title);
    virtual void EndIndexBody(QStringList& lines);
    /// A section: the base writes a div of the section name; documents use the style and columns.
    virtual QString StartSectionBlock(const QString& sectionName, const QString& styleName, int columns);
    /// The sound link before an entry, example or paradigm (web modes only).
    virtual QString WriteAudioLink(const QString& soundFile);
    /// Closes an entry's output: an empty line (rich text writes none).
    virtual void EndEntry(QStringList& lines);
    /// Whether the format needs the header and footer styles and the font and colour tables (RTF,
    /// OOXML, OpenDocument); the HTML writers do not.
    virtual bool UsesDocumentTables() const { return false; }
    /// Rebuilds the font and colour tables from the styles and updates every style's indexes; only
    /// called when `UsesDocumentTables`.
    virtual void BuildFontAndColorTables() {}

    /// Folders where pictures and sound files are copied; empty copies nothing.
    QString PictureDir;
    QString AudioDir;
    int PictureCount() const { return FPictureCount; }
    int AudioCount() const { return FAudioCount; }
    const QString& PictureOutput() const { return FPictureOutput; }

protected:
    /// Writes EndBlock only while a section is open.
    void CloseBlock(QStringList& lines);
    /// A one-column title section numbered `titleSection`, then the opened columns section after it.
    void AppendTitleAndColumns(QStringList& lines, int titleSection, const QString& title);
    bool IsBlockOpen() const { return FBlockOpen; }
    /// The name under which a media file goes into `folder`: its base name, made distinct from other
    /// files' copies ("name-2.ext"); the file is copied once. Empty when it cannot be copied.
    QString CopyMediaFile(const QString& fullFileName, const QString& folder);
    static QString PercentEncodeName(const QString& name);
    /// Whether `name` starts with `letter` as the index body compares.
    bool NameMatchesLetter(const TWdWritingSystem* ws, const QString& name, const QString& letter,
                           int sortIndex) const;
    /// The displayed records (by position) to write under each letter of the alphabet.
    std::vector<std::vector<int>> RecordsByLetter(const QStringList& alphabet, TWdWritingSystem* ws) const;
    bool IsPictureChosen(const TWdPictureField& field) const;
    void SetPictureOutput(const QString& output) { FPictureOutput = output; }

private:
    void WritePage(QStringList& html, TWdDisplayMode mode, bool compact, bool indentStyles,
                   const std::function<void()>& body);
    void BuildAlphaLinesBody(QStringList& html, const QString& startChar, TWdLinkList& links,
                             TWdFieldTypes displayItems);
    void BuildCategoryBody(QStringList& html, TWdCategory* category, TWdLinkList& links,
                           TWdFieldTypes displayItems);
    /// Whether a displayed record's first letter is `letter` (sort index, else collator, else folded).
    bool RecordMatchesLetter(const TWdEntryRecord* record, const QString& letter, int sortIndex) const;
    void WriteIndexRecordParagraph(QStringList& lines, TWdIndexRecord* record, TWdWritingSystem* language);

    // Styles.
    void AddEntryParagraphStyles(TWdDisplayMode mode);
    void AddTitleStyles(TWdDisplayMode mode);
    TMzCharacterStyle* AddFontStyle(const QString& name, const QString& displayName, TWdFormatType type,
                                    const TWdWritingSystem* ws, const QString& tag = {},
                                    bool withSub = false);
    void AddFixedStyle(const QString& name, const QString& displayName, const QString& font, int size,
                       int styles, bool subscript = false);
    void AddTaggedStyles();
    void AddLanguageStyles();
    bool IsColourDropped() const;

    // The entry.
    struct TEntryState;
    void WriteSense(TEntryState& state, TWdSense* sense, int i);
    void WriteGlosses(TEntryState& state, TWdSense* sense, const QString& number);
    void FlushParagraph(TEntryState& state, int k);
    QString WriteFields(TWdWriterInfo& info, const TWdFieldObjects& fields);
    QString WriteField(TWdWriterInfo& info, const TWdFieldObject& field);
    QString WritePartOfSpeechField(TWdWriterInfo& info, const QString& partOfSpeech);

    // Field writers: each returns its text.
    QString LabelSpan(const QString& label);
    QString EndPunctuation(const QString& written, bool ifNeeded);
    QString FieldLabel(TWdFormatType type, const QString& tag, const QString& defaultLabel) const;
    bool IsLinking(const TWdWriterInfo& info, TWdFormatType type, const QString& tag = {}) const;
    QString WriteBorrowedWord(TWdWriterInfo& info, const QString& text);
    QString WriteLabelledTexts(TWdWriterInfo& info, const TWdMultiformField& field, const QString& label,
                               const QString& base);
    QString WriteCategories(TWdWriterInfo& info, const TWdSemanticDomains& field);
    QString WriteCrossRefs(TWdWriterInfo& info, const TWdCrossRefs& field);
    QString WriteCustomField(TWdWriterInfo& info, const TWdCustomField& field);
    QString WriteEncycInfo(TWdWriterInfo& info, const TWdEncycInfo& field);
    QString WriteEtymology(TWdWriterInfo& info, const TLingEtymologyList& field);
    QString WriteExamples(TWdWriterInfo& info, const TWdExamples& field);
    QString WriteLexicalFunctions(TWdWriterInfo& info, const TWdLexicalFunctions& field);
    QString WriteMainCrossRefs(TWdWriterInfo& info, const TWdCrossRefs& field);
    QString WriteMorphology(TWdWriterInfo& info, const TWdMorphologyInfo& field);
    QString WriteNotes(TWdWriterInfo& info, const TWdNote& field);
    QString WriteParadigms(TWdWriterInfo& info, const TWdParadigms& field);
    QString WritePhoneticForms(TWdWriterInfo& info, const TWdPhoneticForms& field);
    QString WriteScientificNames(TWdWriterInfo& info, const TWdScientificNames& field);
    QString WriteVariants(TWdWriterInfo& info, const TWdVariants& field);
    QString GlossQuoted(const TWdWritingSystem* ws, const QString& gloss);
    /// " ?" and " !" with a no-break space before the mark.
    QString HardPunctuation(const QString& text);
    std::vector<TWdWritingSystem*> ShownGlossLanguages() const;
    TWdWritingSystem* Vernacular() const;
    bool VernacularRtl() const;
    bool IsAudioChosen(const QString& fileName) const;

    TMzParagraphStyles FParagraphStyles;
    TMzCharacterStyles FCharacterStyles;
    int FPictureCount = 0;
    QString FPictureOutput;
    int FAudioCount = 0;
    bool FBlockOpen = false;
    /// Source file → name of its copy, per target folder; and the names taken in each folder.
    QHash<QString, QString> FCopiedFiles;
    QHash<QString, QSet<QString>> FTakenNames;
};
