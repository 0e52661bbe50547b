/*
 * Shows that work is going on, in a splash, a small loading window or a status bar. The first two
 * use a cycling bar that runs on a timer and knows nothing of the real progress; the status bar
 * follows the worker's position. WorkDone starts the ending: the splash waits for several
 * conditions and then fades, while the loading window waits only for its minimum time. All of it
 * depends on a running event loop.
 */
#include "appProgressWindowsU.h"

#include "appLogoU.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// A tick moves the bar by one, so an empty bar fills in about 5 seconds while working and 2 when
// finishing.
constexpr int WorkingStepMs = 50;
constexpr int FinishingStepMs = 20;
constexpr int FadeStepMs = 40;

QProgressBar* NewBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    bar->setFixedHeight(12);
    return bar;
}

QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// The bar is the parent, so this object is deleted with it and FBar cannot dangle.
TAppCyclingBar::TAppCyclingBar(QProgressBar* bar) : QObject(bar), FBar(bar) {
    connect(&FTimer, &QTimer::timeout, this, &TAppCyclingBar::Step);
    FTimer.start(WorkingStepMs);
}

// The bar goes on from where it stands: at 40 it needs 60 more ticks, about 1.2 seconds. A
// repeated call after Full does no harm, since setInterval does not restart a stopped timer.
void TAppCyclingBar::Finish() {
    FFinishing = true;
    FTimer.setInterval(FinishingStepMs);
}

// A bar that reaches 100 while work goes on is not full in this sense, as it is about to start
// again.
bool TAppCyclingBar::IsFull() const {
    return FFinishing && FBar->value() >= FBar->maximum();
}

void TAppCyclingBar::Step() {
    if (FBar->value() >= FBar->maximum()) {
        // Full comes one tick after the bar reaches its maximum, and once only, because the timer
        // stops first.
        if (FFinishing) {
            FTimer.stop();
            Q_EMIT Full();
            return;
        }
        FBar->setValue(0);
        return;
    }
    FBar->setValue(FBar->value() + 1);
}

TAppSplash::TAppSplash(int minimumMilliseconds, const QString& logoFile, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* title = NewLabel(u"Glossmere"_s, this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* logo = NewLabel(QString(), this);
    // A logo file is stretched to exactly this size without keeping its proportions.
    logo->setPixmap(QFileInfo(logoFile).isFile() ? QPixmap(logoFile).scaled(156, 235) : AppLogo(156, 235));
    layout->addWidget(logo);
    FCaption = NewLabel(u"Loading..."_s, this);
    FLanguage = NewLabel(QString(), this);
    FBar = NewBar(this);
    layout->addWidget(FCaption);
    layout->addWidget(FLanguage);
    layout->addWidget(FBar);
    layout->addWidget(NewLabel(u"Version %1"_s.arg(QCoreApplication::applicationVersion()), this));
    layout->addWidget(NewLabel(AppLegalNotice() + u"\nAll rights reserved."_s, this));
    FCycle = new TAppCyclingBar(FBar);
    connect(FCycle, &TAppCyclingBar::Full, this, &TAppSplash::TryClose);
    FMinimumTimer.setSingleShot(true);
    connect(&FMinimumTimer, &QTimer::timeout, this, [this] {
        FMinimumPassed = true;
        TryClose();
    });
    // Even at 0 the timer fires from the event loop, so TryClose is not reached inside the
    // constructor.
    FMinimumTimer.start(qMax(0, minimumMilliseconds));
    connect(&FFadeTimer, &QTimer::timeout, this, &TAppSplash::Fade);
}

void TAppSplash::ShowProgress(const QString& title, const QString& caption) {
    FLanguage->setText(title);
    FCaption->setText(caption.isEmpty() ? u"Loading..."_s : caption);
}

void TAppSplash::WorkDone() {
    FWorkDone = true;
    FCycle->Finish();
    TryClose();
}

void TAppSplash::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // A click skips the filling of the bar as well, since the fade starts without asking IsFull().
    // Before the load is over it changes nothing.
    if (FWorkDone) {
        FMinimumPassed = true;
        FCycle->Finish();
        if (!FFadeTimer.isActive())
            FFadeTimer.start(FadeStepMs);
    }
}

// Called when the work ends, when the minimum time passes and when the bar fills, in whatever
// order these come; the last of them starts the fade.
void TAppSplash::TryClose() {
    if (FWorkDone && FMinimumPassed && FCycle->IsFull() && !FFadeTimer.isActive())
        FFadeTimer.start(FadeStepMs);
}

void TAppSplash::Fade() {
    // Opacity falls by 20 of 255 per tick.
    const qreal next = windowOpacity() - 20.0 / 255.0;
    // From full opacity, twelve ticks leave a faint window and the thirteenth closes it, about
    // half a second in all.
    if (next > 0) {
        setWindowOpacity(next);
        return;
    }
    FFadeTimer.stop();
    FDone = true;
    // Emitted before close(), which sets off the window's deletion; holders of a pointer must drop
    // it now.
    Q_EMIT Closed();
    close();
}

TAppLoadingWindow::TAppLoadingWindow(QWidget* over, int minimumMilliseconds)
    : QWidget(over, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FMinimum(minimumMilliseconds) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    FCaption = NewLabel(u"Loading..."_s, this);
    FLanguage = NewLabel(QString(), this);
    FBar = NewBar(this);
    FCancel = new QPushButton(u"Cancel"_s, this);
    FCancel->hide();
    connect(FCancel, &QPushButton::clicked, this, [this] {
        // Disabled at the first click, so the handler is not called again by an impatient user.
        FCancel->setEnabled(false);
        if (FCancelHandler)
            FCancelHandler();
    });
    layout->addWidget(FCaption);
    layout->addWidget(FLanguage);
    layout->addWidget(FBar);
    layout->addWidget(FCancel, 0, Qt::AlignCenter);
    FCycle = new TAppCyclingBar(FBar);
    setFixedWidth(320);
    adjustSize();
    // Needs the final size from adjustSize() above, because half of it is subtracted to centre the
    // window.
    if (over)
        move(over->mapToGlobal(over->rect().center()) - rect().center());
    FShown.start();
}

void TAppLoadingWindow::ShowProgress(const QString& title, const QString& caption) {
    FLanguage->setText(title);
    FCaption->setText(caption.isEmpty() ? u"Loading..."_s : caption);
}

void TAppLoadingWindow::SetCancelHandler(std::function<void()> handler) {
    FCancelHandler = std::move(handler);
    FCancel->setVisible(bool(FCancelHandler));
}

// Dropping the handler keeps a late click from cancelling finished work. With a minimum of 500 ms
// and 180 already shown, the window stays 320 more, whether or not the bar is full.
void TAppLoadingWindow::WorkDone() {
    FWorkDone = true;
    FCancelHandler = nullptr;
    FCancel->setEnabled(false);
    FCycle->Finish();
    // It stays a moment so that a quick load does not only flicker; the page shows beneath it meanwhile.
    QTimer::singleShot(qMax<qint64>(0, FMinimum - FShown.elapsed()), this, &TAppLoadingWindow::TryClose);
}

void TAppLoadingWindow::TryClose() {
    close();
}

TAppStatusBarProgress::TAppStatusBarProgress(QStatusBar* statusBar)
    : FStatusBar(statusBar), FBar(new QProgressBar) {
    FBar->setRange(0, 100);
    FBar->setTextVisible(false);
    FBar->setMaximumWidth(200);
    FBar->setStyleSheet(
        u"QProgressBar { background: silver; } QProgressBar::chunk { background: #0061a0; }"_s);
    FStatusBar->addPermanentWidget(FBar);
}

TAppStatusBarProgress::~TAppStatusBarProgress() {
    // removeWidget only hides the bar and takes it out of the layout, so it is deleted separately.
    // The status bar must outlive this object.
    FStatusBar->removeWidget(FBar);
    delete FBar;
}

void TAppStatusBarProgress::ShowProgress(const QString&, const QString&) {
}

void TAppStatusBarProgress::ShowPosition(int position) {
    FBar->setValue(position);
}

void TAppStatusBarProgress::WorkDone() {
    FBar->setValue(100);
}
