#pragma once

#include "render/dictDocumentWriterU.h"
#include "style/dictFormatU.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>

class TMzFontStyleInfo;
class TPlMeasure;
class TWdEntryNameIndex;
class TWdRelation;
class TWdWordTargets;
class TWdWritingSystem;

/// The writer of formatted output. Field-walking code calls the markup primitives below and never writes
/// a tag itself, so a derived writer changes the output format by replacing primitives. The base
/// primitives write HTML.
class TWdFormattedDocumentWriter : public TWdDocumentWriter {
public:
    TWdFormattedDocumentWriter();
    ~TWdFormattedDocumentWriter() override;

    int OutputKind() const override { return 0; }
    /// Inline formatting codes and user styles to markup; the text is escaped on the way.
    QString FormatText(const QString& text) override;
    /// Escapes for HTML; balanced inline formatting tags of a short allow-list pass as markup.
    QString EscapeText(const QString& text) override;

    virtual QString ArrowSymbol();
    virtual QString BulletSymbol();
    virtual QString OpenSingleQuote();
    virtual QString HardSpaces(int count);
    virtual QString NonBreakingHyphen();
    virtual QString CloseSingleQuote();
    virtual QString SpaceText();
    virtual QString LineBreak();
    virtual bool EndsWithSpace(const QString& text);
    /// A link to the last target of the list.
    virtual QString StartLink(const TWdLinkList& links);
    virtual QString StartEntryLink(const QString& word, int entryIndex);
    virtual QString StartUrlLink(const QString& href, const QString& title, const QString& target);
    /// Links between the files of a web export; only the web-site writer makes them, the base opens none.
    virtual QString StartEntryLinkTo(const QString& word, int entryIndex, bool withGlossTitle,
                                     const QString& target, const QString& pathPrefix);
    virtual QString StartParagraph();
    virtual QString StartParagraphAtTop(double top);
    virtual QString StartClassParagraph(const QString& className);
    virtual QString StartAlignedParagraph(const QString& className, const QString& align);
    virtual QString StartIndentedParagraph(double left, double top);
    virtual QString StartBlock(const QString& className);
    virtual QString StartSpan(const QString& className, bool rightToLeft = false, const QString& id = {});
    virtual QString WriteSpan(const QString& className, const QString& text);
    virtual QString WriteSpanForLanguage(const QString& className, const TWdWritingSystem* ws,
                                         const QString& text);
    virtual QString WriteDirectedSpan(const QString& className, bool rightToLeft, const QString& text);
    virtual QString WriteSpanWithId(const QString& className, bool rightToLeft, const QString& text,
                                    const QString& id);
    virtual QString StartSubscript();
    virtual QString EndLink();
    virtual QString EndParagraph();
    virtual QString EndBlock();
    virtual QString EndSpan();
    virtual QString EndSubscript();

    /// Marks every match of the highlighted phrase. The marks are private to this writer: only the span
    /// writers turn them into highlight spans, `FormatText` drops them.
    QString HighlightText(const QString& text) const;
    QString FormatCssForType(TWdFormatType type, const TWdWritingSystem* ws) const;
    static QString FormatCssForStyle(const TMzFontStyleInfo& style);
    QString FormatSubCssForType(TWdFormatType type, const TWdWritingSystem* ws) const;
    QString FormatSubCssForStyle(const TMzFontStyleInfo& style) const;
    static QString ColorName(quint32 color);
    bool IsLanguageShown(const TWdWritingSystem* ws) const;
    /// Where the words of the page's links lead; borrowed. Without it every cross-reference, morpheme and
    /// form is linked by its word alone; with it only those that lead to an entry are, with that entry.
    void SetWordTargets(const TWdWordTargets* targets) { FWordTargets = targets; }
    /// Finds the entries that words lead to by table rather than by walking the lexicon; borrowed, may be
    /// null. A writer that links many words (a whole lexicon's pages) sets one.
    void SetEntryNameIndex(const TWdEntryNameIndex* index) {
        FEntryNameIndex = index;
        FWordEntryIndexes.clear();
    }
    /// The entry a word leads to, as the lexicon's GetEntryIndexFromWord; -1 for none.
    int EntryIndexOfWord(const QString& word) const;
    /// Adds the word to the link list and returns the opening of its link, or returns nothing when the
    /// word leads to no entry (then nothing is added).
    QString StartWordLink(TWdLinkList& links, const QString& word);
    /// A cross-reference as the multiple-entry writers write it.
    QString WriteCrossRefText(const TWdRelation* relation, const QString& target, bool stripHomonym,
                              bool linkAllowed, const QString& pathPrefix, TWdLinkList* links,
                              const QString& classBase);

    QString PhoneticBrackets(const QString& text) const;
    QString ExampleRefBrackets(const QString& text) const;
    QString ExampleGlossQuotes(const QString& text);
    /// Abbreviation, else display name, in the interface language.
    QString LanguageLabel(const TWdWritingSystem* ws) const;
    /// The class-name part of a writing system: its output name made a class name ("Tok Pisin" ->
    /// "Tok_Pisin").
    static QString LanguageClassSuffix(const TWdWritingSystem* ws);
    static QString StripHtmlTags(const QString& text);
    /// The sound file resolved against the database folder when it exists and is ".wav" or ".mp3";
    /// empty otherwise.
    QString PlayableSoundFile(const QString& fileName) const;
    /// While on, each sound file is looked for on disk once: an export names thousands, and a name that
    /// is not found costs a listing of several folders. Off (the window's pages), every page looks again,
    /// so a sound added meanwhile is found. Turning it either way forgets what was found.
    void SetRemembersSoundFiles(bool remember);
    /// Reads the pixel size of `PicFilename`; 0 by 0 when unreadable.
    void ReadPictureSize();

    QString PicFilename;
    quint16 PicWidthPixels = 0;
    quint16 PicHeightPixels = 0;

    /// Text heights and picture sizes; the real metrics unless a test gives fixed ones. Borrowed.
    const TPlMeasure& Measure() const { return *FMeasure; }
    void SetMeasure(const TPlMeasure* measure);
    bool IsRightToLeft(const TWdWritingSystem* ws) const;
    /// The interface language of the lexicon document, "en" without one.
    QString InterfaceLanguage() const;

protected:
    /// The HTML formatting of a text that is free of foreign noncharacters but may hold highlight marks.
    virtual QString FormatMarkedText(const QString& text);
    /// What the span writers put inside a span.
    QString FormatHighlighted(const QString& text);

private:
    const TPlMeasure* FMeasure;
    const TWdWordTargets* FWordTargets = nullptr;
    const TWdEntryNameIndex* FEntryNameIndex = nullptr;
    /// The words looked up through the table, with what they led to: a word that leads nowhere is tried
    /// with every affix of the lexicon, which is too slow to repeat for each of its links.
    mutable QHash<QString, int> FWordEntryIndexes;
    bool FRemembersSoundFiles = false;
    mutable QHash<QString, QString> FSoundFiles;
    /// Set while `FormatText` escapes its protected text.
    int FProtectDepth = 0;
    mutable QRegularExpression FHighlightRegEx;
    mutable QString FHighlightPattern;
};
