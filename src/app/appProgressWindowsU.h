#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

/// What shows a worker's progress while the window waits for it: the splash at start-up, else the
/// loading window.
class TAppProgressShower {
public:
    virtual ~TAppProgressShower() = default;
    /// `title` is the language being loaded, `caption` what the worker does now.
    virtual void ShowProgress(const QString& title, const QString& caption) = 0;
    /// The worker's position, 0 to 100, whenever it moves.
    virtual void ShowPosition(int position) { (void)position; }
    /// The work is over; the window closes itself when its minimum time has passed.
    virtual void WorkDone() = 0;
    /// Called with a handler when the work can be cancelled from the window.
    virtual void SetCancelHandler(std::function<void()> handler) { (void)handler; }
};

/// A bar that runs from 0 to 100 and starts again while work goes on, then fills faster once it is over,
/// because nobody knows in advance how long a load takes.
class TAppCyclingBar : public QObject {
    Q_OBJECT
public:
    explicit TAppCyclingBar(QProgressBar* bar);
    void Finish();
    bool IsFull() const;

Q_SIGNALS:
    void Full();

private:
    void Step();

    QProgressBar* FBar;
    QTimer FTimer;
    bool FFinishing = false;
};

/// The borderless start-up window: title, logo, what is loading, version and legal notice. It closes only
/// when the load is over, its bar is full and its minimum time has passed, then fades out.
class TAppSplash : public QWidget, public TAppProgressShower {
    Q_OBJECT
public:
    /// `minimumMilliseconds` is how long it stays at least (0 in tests).
    TAppSplash(int minimumMilliseconds, const QString& logoFile, QWidget* parent = nullptr);

    void ShowProgress(const QString& title, const QString& caption) override;
    void WorkDone() override;
    /// Set once it has faded out and closed.
    bool IsDone() const { return FDone; }

Q_SIGNALS:
    void Closed();

protected:
    /// A click sends it away once the load is over, without waiting for its minimum time.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void TryClose();
    void Fade();

    QLabel* FCaption;
    QLabel* FLanguage;
    QProgressBar* FBar;
    TAppCyclingBar* FCycle;
    QTimer FMinimumTimer;
    QTimer FFadeTimer;
    bool FMinimumPassed = false;
    bool FWorkDone = false;
    bool FDone = false;
};

/// The small borderless window over the main window while a lexicon loads without the splash.
class TAppLoadingWindow : public QWidget, public TAppProgressShower {
    Q_OBJECT
public:
    TAppLoadingWindow(QWidget* over, int minimumMilliseconds);

    void ShowProgress(const QString& title, const QString& caption) override;
    void WorkDone() override;
    void SetCancelHandler(std::function<void()> handler) override;

private:
    void TryClose();

    QLabel* FCaption;
    QLabel* FLanguage;
    QProgressBar* FBar;
    QPushButton* FCancel;
    TAppCyclingBar* FCycle;
    QElapsedTimer FShown;
    int FMinimum;
    bool FWorkDone = false;
    std::function<void()> FCancelHandler;
};

/// A bar in the window's status bar while a save runs, following the worker's position; it goes away with
/// the object.
class TAppStatusBarProgress : public TAppProgressShower {
public:
    explicit TAppStatusBarProgress(QStatusBar* statusBar);
    ~TAppStatusBarProgress() override;
    void ShowProgress(const QString& title, const QString& caption) override;
    void ShowPosition(int position) override;
    void WorkDone() override;
    QProgressBar* Bar() const { return FBar; }

private:
    QStatusBar* FStatusBar;
    QProgressBar* FBar;
};
