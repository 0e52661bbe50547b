#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>

/// The viewer of the main window: shows a page's HTML lines or a file of the lexicon, with relative
/// pictures and icons found in the lexicon's folder. It never follows a link itself: the page's link list
/// decides what a click does, so every clicked href is only reported.
class TWgPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TWgPageView(QWidget* parent = nullptr);

    /// Shows the page; `folder` is where its relative names are looked for (the lexicon's folder).
    void ShowPage(const QStringList& html, const QString& folder);
    /// Shows an HTML, text or picture file in place of a built page; its relative names are its folder's.
    void ShowFile(const QString& fileName);
    /// The folder relative names are looked for in.
    QString Folder() const { return FFolder; }

Q_SIGNALS:
    /// A link was clicked: its href as the page wrote it.
    void LinkClicked(const QString& href);
    /// The pointer moved onto a link (its href) or off it (empty).
    void LinkHovered(const QString& href);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetFolder(const QString& folder);
    /// Shows the page's HTML through the page adapter, at the viewer's present width.
    void ShowAdapted();
    /// The viewer's width less a vertical scroll bar, whether one shows or not: a long page's scroll bar
    /// appearing must not lay the page out a second time.
    int TextWidth() const;

    QString FFolder;
    /// The page as it came, kept while its layout depends on the viewer's width.
    QString FWidthDependentHtml;
    int FAdaptedWidth = 0;
};
