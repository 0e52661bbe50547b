#pragma once

#include "render/dictDocumentWriterSettingsU.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class TWdDictionary;
class TWdMainPageSource;
class TWdPageNavigator;
class TWgPageView;
struct TWdLinkAction;

/// How a message to the user is shown: a box, or (without anyone to click it) a line on standard error.
enum class TAppMessageKind { amInformation, amError };
using TAppMessageSink = std::function<void(TAppMessageKind kind, const QString& text)>;

/// The main window: the page view with the commands that move between pages and open a lexicon. It only
/// wires things together: what a command or a click means is decided by the engine's navigator.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    /// Closes the open lexicon and loads `fileName` on the load thread, then shows its home page, or
    /// the welcome page when it could not be loaded (after saying why). True when a lexicon is open.
    bool LoadLexicon(const QString& fileName);
    /// Forgets the open lexicon and shows the welcome page.
    void CloseLexicon();
    /// Shows whatever the navigator holds now and brings the commands up to date.
    void ShowPage();

    /// Messages go to message boxes unless a sink is set.
    void SetMessageSink(TAppMessageSink sink) { FMessageSink = std::move(sink); }

    TWdDictionary& Dictionary() { return *FDictionary; }
    TWdPageNavigator& Navigator() { return *FNavigator; }
    TWgPageView* PageView() const { return FView; }
    QAction* BackAction() const { return FBack; }
    QAction* ForwardAction() const { return FForward; }
    QAction* HomeAction() const { return FHome; }

private:
    void CreateCommands();
    void OpenCommand();
    void ShowLoadedLexicon(bool loaded);
    void LinkClicked(const QString& href);
    void CarryOut(const TWdLinkAction& action);
    void UpdateCommands();
    void UpdateWindowTitle();
    void Message(TAppMessageKind kind, const QString& text);
    QString LexiconFolder() const;

    // The document is declared before what borrows it, so it is destroyed after them.
    std::unique_ptr<TWdDictionary> FDictionary;
    TWdDocumentWriterSettings FWriterSettings;
    std::unique_ptr<TWdMainPageSource> FPageSource;
    std::unique_ptr<TWdPageNavigator> FNavigator;
    TWgPageView* FView = nullptr;
    QAction* FOpen = nullptr;
    QAction* FExit = nullptr;
    QAction* FBack = nullptr;
    QAction* FForward = nullptr;
    QAction* FHome = nullptr;
    QString FOpenLexiconDir;
    bool FIsLoading = false;
    TAppMessageSink FMessageSink;
};
