#pragma once

#include "export/dictMultipleEntryDocumentWriterU.h"
#include "style/classFontTablesU.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSaveFile;

/// The page as a document lays it out, from the page settings with every value made usable: 1 to 10
/// columns, margins and gutter of at least 0 cm.
struct TWdDocumentPageLayout {
    double PaperWidth = 21.0;
    double PaperHeight = 29.7;
    double MarginTop = 0;
    double MarginLeft = 0;
    double MarginBottom = 0;
    double MarginRight = 0;
    double Gutter = 0;
    bool MirrorMargins = false;
    int Columns = 1;
    bool LineBetweenColumns = false;

    /// The width text may take: paper less the side margins and gutter, never below 0.
    double TextWidth() const;
};

/// The base of the dictionary document writers (RTF now; Office Open XML and OpenDocument next). It owns
/// what every document format shares: the font and colour tables, the page layout, the guide words of the
/// running headers, choosing the body by display mode, and writing the file. A format supplies only its
/// primitives (inherited from the multi-entry writer), its head and tail, and how a line is encoded.
/// The document is written as it is made: after each entry the finished lines go to the file (replaced
/// atomically at the end), so a large lexicon's document never stands in memory whole.
class TWdDocumentFileWriter : public TWdMultipleEntryDocumentWriter {
public:
    TWdDocumentFileWriter();
    ~TWdDocumentFileWriter() override;

    /// Writes the document named by the settings' ExportFileName in the settings' display mode (one of
    /// the three document modes). False, with the reason in Errors, when there is nothing to export or the
    /// file cannot be written; an earlier file of that name is then left as it was.
    bool WriteDocument(TWdProgress* progress) override;

    bool UsesDocumentTables() const override { return true; }
    void BuildFontAndColorTables() override;

    /// Which fonts are installed; borrowed. Qt's font database unless set.
    void SetFontEnumerator(const TMzFontEnumerator* enumerator);
    const TMzUsedFonts& UsedFonts() const { return FUsedFonts; }
    const TMzUsedColors& UsedColors() const { return FUsedColors; }

    TWdDocumentPageLayout PageLayout() const;
    /// The display names of the character styles whose first and last text on a page are its guide words:
    /// the entry names (index entries in an index); category titles in a classified document, the second
    /// being the sub-category title when most top-level categories have sub-categories.
    std::pair<QString, QString> GuideStyleNames() const;

    /// Problems that did not stop the export (a picture left out), for the caller to show.
    QStringList& Warnings() { return FWarnings; }
    const QStringList& Warnings() const { return FWarnings; }

    QString WriteHeadword(TWdLinkList* links, TWdEntry* entry) override;
    /// Writes no empty line between entries (documents do not need one); sends a finished main entry,
    /// with its subentries, to the file.
    void EndEntry(QStringList& lines) override;

protected:
    /// Everything before the body: the format's header, style sheet, page set-up and running heads.
    virtual void WriteDocumentHead(QStringList& lines) = 0;
    /// Everything after the body.
    virtual void WriteDocumentTail(QStringList& lines) = 0;
    /// One line of the file, without its line end.
    virtual QByteArray EncodeLine(const QString& line) const { return line.toUtf8(); }
    /// Sends the lines to the file (each followed by CR LF) and empties the list; only after a whole
    /// entry, never in the middle of one (its pictures may still go in before it).
    void WriteOutputLines(QStringList& lines);

private:
    void WriteBody(QStringList& lines, TWdProgress* progress);
    /// Creates the folder and opens the file; false with a message in Errors.
    bool OpenOutput(const QString& fileName);
    bool CommitOutput(const QString& fileName);

    const TMzFontEnumerator* FFontEnumerator;
    TMzUsedFonts FUsedFonts;
    TMzUsedColors FUsedColors;
    QStringList FWarnings;
    std::unique_ptr<QSaveFile> FOutput;
    QByteArray FPending;
    /// How deep in entries the writing is: a subentry is written inside its main entry.
    int FEntryDepth = 0;
};
