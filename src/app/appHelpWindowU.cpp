/*
 * Shows the help pages in a text browser under a small toolbar. A topic name becomes a resource
 * address, and the browser's own history drives Back and Forward. The current topic is not stored
 * but read back from the browser's address, so it stays right when the user follows a link.
 */
#include "appHelpWindowU.h"

#include <QAction>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TLingHelpWindow::TLingHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(u"Glossmere Help"_s);
    auto* toolbar = new QToolBar(this);
    FContents = toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), u"Contents"_s, this,
                                   [this] { ShowTopic(u"contents"_s); });
    FBack = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), u"Back"_s);
    FForward = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), u"Forward"_s);
    FBrowser = new QTextBrowser(this);
    // Our pages link to each other; anything else is the user's browser's business.
    FBrowser->setOpenLinks(true);
    FBrowser->setOpenExternalLinks(true);
    connect(FBack, &QAction::triggered, FBrowser, &QTextBrowser::backward);
    connect(FForward, &QAction::triggered, FBrowser, &QTextBrowser::forward);
    // The browser reports when its history gains or loses a page in either direction, which keeps
    // both buttons in step however the page was reached.
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QAction::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QAction::setEnabled);
    connect(FBrowser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(FBrowser->documentTitle() + u" - Glossmere Help"_s); });
    // Nothing has been visited yet, and no signal has arrived to say so.
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(FBrowser);
    resize(640, 560);
}

QStringList TLingHelpWindow::Topics() {
    return {u"contents"_s, u"opening"_s,   u"browsing"_s, u"searching"_s,
            u"editing"_s,  u"exporting"_s, u"shortcuts"_s};
}

QUrl TLingHelpWindow::TopicUrl(const QString& topic) {
    return QUrl(u"qrc:/help/%1.html"_s.arg(topic));
}

bool TLingHelpWindow::ShowTopic(const QString& topic) {
    // Only listed names reach the address: "printing" would load contents.html and return false.
    const bool known = Topics().contains(topic);
    FBrowser->setSource(TopicUrl(known ? topic : u"contents"_s));
    return known;
}

QString TLingHelpWindow::CurrentTopic() const {
    // path() leaves out the scheme and any fragment, so "qrc:/help/editing.html#undo" is compared
    // as "/help/editing.html" and gives "editing".
    const QString path = FBrowser->source().path();
    for (const QString& topic : Topics())
        if (path == u"/help/%1.html"_s.arg(topic))
            return topic;
    return QString();
}
