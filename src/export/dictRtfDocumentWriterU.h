#pragma once

#include "export/classRtfWriterU.h"
#include "export/dictDocumentFileWriterU.h"

/// The dictionary as one Rich Text Format file: header, font, colour and style tables, page set-up with
/// mirror margins and gutter, guide-word headers and page-number footers, then the body in continuous
/// column sections. The entry layout is the multi-entry writer's; this class spells it in RTF. The file is
/// 7-bit ASCII: every other character is an escape.
class TWdRtfDocumentWriter : public TWdDocumentFileWriter {
public:
    TWdRtfDocumentWriter();
    ~TWdRtfDocumentWriter() override;

    int OutputKind() const override { return 1; }
    bool WriteDocument(TWdProgress* progress) override;
    QString EscapeText(const QString& text) override;

    QString ArrowSymbol() override;
    QString NonBreakingHyphen() override;
    QString LineBreak() override;
    bool EndsWithSpace(const QString& text) override;
    QString StartClassParagraph(const QString& className) override;
    QString StartAlignedParagraph(const QString& className, const QString& align) override;
    QString StartIndentedParagraph(double left, double top) override;
    QString StartBlock(const QString& className) override;
    QString StartSpan(const QString& className, bool rightToLeft = false, const QString& id = {}) override;
    QString StartSubscript() override { return {}; }
    QString EndSubscript() override { return {}; }
    QString StartLink(const TWdLinkList&) override { return {}; }
    QString StartUrlLink(const QString&, const QString&, const QString&) override { return {}; }
    QString EndLink() override { return {}; }
    QString EndParagraph() override;
    QString EndBlock() override;
    QString EndSpan() override;

    QString WritePicture(const QString& fullFileName, const TWdPictureField& pictureField,
                         double widthCm) override;
    QString HeadwordSeparator() override;
    QString StartSectionBlock(const QString& sectionName, const QString& styleName, int columns) override;

    TMzRTFWriter& RTFWriter() { return FRTFWriter; }

protected:
    QString FormatMarkedText(const QString& text) override;
    void WriteDocumentHead(QStringList& lines) override;
    void WriteDocumentTail(QStringList& lines) override;
    /// ASCII: everything else was escaped on the way.
    QByteArray EncodeLine(const QString& line) const override;
    /// Drops the cached starts of styles when the tables are rebuilt.
    void BuildFontAndColorTables() override;

private:
    void WriteStyleSheet(QStringList& lines);
    void WritePageSetup(QStringList& lines);
    void WriteHeadersAndFooters(QStringList& lines);
    /// The inline codes, user styles and tag pairs of a text as RTF groups, in protected form.
    QString ConvertCodes(const QString& text);

    TMzRTFWriter FRTFWriter;
    /// The start codes of each style name, looked up once per document ("1" + name for right to left).
    QHash<QString, QString> FSpanStarts;
    QHash<QString, QString> FParagraphStarts;
};
