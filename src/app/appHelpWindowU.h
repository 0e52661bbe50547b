#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

/// The program's help: its own HTML pages, compiled into the program, in a window with Contents, Back
/// and Forward. Links between the pages are followed inside the window.
class TLingHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit TLingHelpWindow(QWidget* parent = nullptr);

    /// The topics, by name: "contents", "opening", "browsing", "searching", "editing", "exporting",
    /// "shortcuts".
    static QStringList Topics();
    /// The page of a topic ("qrc:/help/<topic>.html").
    static QUrl TopicUrl(const QString& topic);

    /// Shows the page of `topic`; false, and the contents instead, for a topic there is no page for.
    bool ShowTopic(const QString& topic);
    /// The topic shown now, or empty for none of ours.
    QString CurrentTopic() const;

    QTextBrowser* Browser() const { return FBrowser; }
    QAction* ContentsAction() const { return FContents; }
    QAction* BackAction() const { return FBack; }
    QAction* ForwardAction() const { return FForward; }

private:
    QTextBrowser* FBrowser = nullptr;
    QAction* FContents = nullptr;
    QAction* FBack = nullptr;
    QAction* FForward = nullptr;
};
