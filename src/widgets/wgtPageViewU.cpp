#include "wgtPageViewU.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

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
    // setHtml keeps the source of a file shown before; clearing it first keeps relative names from being
    // read against that file's folder.
    setSource(QUrl());
    SetFolder(folder);
    setHtml(html.join(QLatin1Char('\n')));
}

void TWgPageView::ShowFile(const QString& fileName) {
    const QFileInfo info(fileName);
    SetFolder(info.absolutePath());
    setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
}
