#include "wgtPageViewU.h"

#include "wgtPageAdapterU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

TWgPageView::TWgPageView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // The page's hrefs are indexes into its link list or names relative to the lexicon: the URL text
    // as written is what the navigator resolves.
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { Q_EMIT LinkClicked(url.toString()); });
    connect(this, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& url) { Q_EMIT LinkHovered(url.toString()); });
}

void TWgPageView::SetFolder(const QString& folder) {
    FFolder = folder;
    setSearchPaths(folder.isEmpty() ? QStringList() : QStringList{folder});
    document()->setBaseUrl(folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder + QLatin1Char('/')));
}

void TWgPageView::ShowPage(const QStringList& html, const QString& folder) {
    SetFolder(folder);
    FWidthDependentHtml = html.join(QLatin1Char('\n'));
    ShowAdapted();
}

void TWgPageView::ShowAdapted() {
    TWgPageAdapterOptions options;
    options.Folder = FFolder;
    options.Dpi = logicalDpiX();
    // Percentages are of the width the text has, inside the document's own margin.
    FAdaptedWidth = TextWidth();
    options.AvailableWidth = FAdaptedWidth - 2 * static_cast<int>(document()->documentMargin()) - 1;
    const TWgAdaptedPage page = AdaptPage(FWidthDependentHtml, options);
    setHtml(page.Html);
    if (!page.DependsOnWidth)
        FWidthDependentHtml.clear();
}

int TWgPageView::TextWidth() const {
    const QScrollBar* bar = verticalScrollBar();
    const int barWidth =
        bar->isVisibleTo(this) ? bar->width() : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return viewport()->width() - (bar->isVisibleTo(this) ? 0 : barWidth);
}

void TWgPageView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    if (FWidthDependentHtml.isEmpty() || TextWidth() == FAdaptedWidth)
        return;
    const int scrolled = verticalScrollBar()->value();
    ShowAdapted();
    verticalScrollBar()->setValue(scrolled);
}

void TWgPageView::ShowFile(const QString& fileName) {
    // The file is read here rather than handed to setSource: a source once set would stay the base of
    // every relative name on the pages shown after it.
    const QFileInfo info(fileName);
    SetFolder(info.absolutePath());
    FWidthDependentHtml.clear();
    const QString suffix = info.suffix().toLower();
    if (!QImageReader::imageFormat(fileName).isEmpty()) {
        setHtml(u"<p align=\"center\"><img src=\""_s +
                QUrl::fromLocalFile(info.absoluteFilePath()).toString() + u"\"></p>"_s);
        return;
    }
    QFile file(fileName);
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (suffix == u"htm"_s || suffix == u"html"_s) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
        // A code page the decoder does not know is most likely a Western one.
        FWidthDependentHtml = decoder.isValid() ? decoder.decode(data) : QString::fromLatin1(data);
        ShowAdapted();
    } else {
        setPlainText(QString::fromUtf8(data));
    }
}
