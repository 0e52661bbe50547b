/*
 * Ties three buttons and a position bar to a sound output, with `FLogic` holding the playback
 * state. An action notes the state before, moves the logic and the output, then calls `Apply`,
 * which sets the buttons and the timer and reports a change of state. The end of a sound comes
 * back from the output through `OnFinished` and is handled as a Stop. Play works only after
 * `PlayFile` has opened a file, because an empty `FFileName` turns it away.
 */
#include "wgtSoundPlayerU.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {
QToolButton* MakeButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    return button;
}
} // namespace

TWgSoundPlayer::TWgSoundPlayer(QWidget* parent, std::unique_ptr<TWgSoundOutput> output)
    : QWidget(parent), FOutput(output ? std::move(output) : MakeMediaSoundOutput()),
      FPlay(MakeButton(this, QStyle::SP_MediaPlay, tr("Play"))),
      FPause(MakeButton(this, QStyle::SP_MediaPause, tr("Pause"))),
      FStop(MakeButton(this, QStyle::SP_MediaStop, tr("Stop"))), FBar(new QSlider(Qt::Horizontal, this)),
      FTimer(new QTimer(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(FPlay);
    layout->addWidget(FPause);
    layout->addWidget(FStop);
    layout->addWidget(FBar, 1);
    FBar->setRange(0, 100);
    // The bar shows where playback is; it is not a control.
    FBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus the slider gets no keys either, so the keyboard cannot move it.
    FBar->setFocusPolicy(Qt::NoFocus);
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, &TWgSoundPlayer::UpdateBar);
    connect(FPlay, &QToolButton::clicked, this, &TWgSoundPlayer::Play);
    connect(FPause, &QToolButton::clicked, this, &TWgSoundPlayer::Pause);
    connect(FStop, &QToolButton::clicked, this, &TWgSoundPlayer::Stop);
    FOutput->OnFinished = [this] { Finished(); };
    // Passing the current state as the one before sets up the buttons without emitting
    // `StateChanged`.
    Apply(FLogic.State);
    hide();
}

TWgSoundPlayer::~TWgSoundPlayer() {
    // The output may still report the end of a sound while it goes.
    FOutput->OnFinished = nullptr;
}

bool TWgSoundPlayer::PlayFile(const QString& fileName) {
    if (!IsPlayableSound(fileName))
        return false;
    const TWgPlaybackState before = FLogic.State;
    FOutput->Close();
    if (!FOutput->Open(fileName)) {
        // The logic has not moved yet, so `StopAndHide` still sees the former state and reports
        // the change if a sound was playing or paused.
        StopAndHide();
        return false;
    }
    show();
    FFileName = fileName;
    FBar->setValue(0);
    // The logic moves before the output: should the output call `OnFinished` from within `Play`,
    // the state ends up stopped, while the opposite order would overwrite it with playing.
    FLogic.Play();
    FOutput->Play();
    Apply(before);
    return true;
}

void TWgSoundPlayer::StopAndHide() {
    const TWgPlaybackState before = FLogic.State;
    FOutput->Close();
    FLogic.Stop();
    FBar->setValue(0);
    FFileName.clear();
    Apply(before);
    hide();
}

void TWgSoundPlayer::Play() {
    if (FFileName.isEmpty() || FLogic.State == TWgPlaybackState::psPlaying)
        return;
    const TWgPlaybackState before = FLogic.State;
    FLogic.Play();
    FOutput->Play();
    Apply(before);
}

// The logic decides the new state and the output follows it. From stopped the state stays stopped,
// so neither branch runs and nothing is emitted.
void TWgSoundPlayer::Pause() {
    const TWgPlaybackState before = FLogic.State;
    FLogic.Pause();
    if (FLogic.State == TWgPlaybackState::psPaused)
        FOutput->Pause();
    else if (FLogic.State == TWgPlaybackState::psPlaying)
        FOutput->Play();
    Apply(before);
}

void TWgSoundPlayer::Stop() {
    const TWgPlaybackState before = FLogic.State;
    FOutput->Stop();
    FLogic.Stop();
    FBar->setValue(0);
    Apply(before);
}

void TWgSoundPlayer::Finished() {
    // At its end a sound rewinds, ready to play again.
    Stop();
}

TWgPlayerButtons TWgSoundPlayer::Buttons() const {
    return {FPlay->isEnabled(), FPause->isEnabled(), FStop->isEnabled()};
}

int TWgSoundPlayer::BarPosition() const {
    return FBar->value();
}

void TWgSoundPlayer::UpdateBar() {
    FBar->setValue(SoundBarPosition(FOutput->Position(), FOutput->Duration()));
}

void TWgSoundPlayer::Apply(TWgPlaybackState before) {
    const TWgPlayerButtons buttons = FLogic.Buttons();
    FPlay->setEnabled(buttons.Play);
    FPause->setEnabled(buttons.Pause);
    FStop->setEnabled(buttons.Stop);
    // Starting a running timer begins its interval anew, so a sound that replaces a playing one
    // gets its first bar update a full second later.
    if (FLogic.State == TWgPlaybackState::psPlaying)
        FTimer->start();
    else
        FTimer->stop();
    // Emitted last, so that a receiver finds the buttons and the timer already in the new state.
    // Replacing one playing sound by another goes from playing to playing and emits nothing.
    if (FLogic.State != before)
        Q_EMIT StateChanged(FLogic.State);
}
