#pragma once

#include "wgtSoundOutputU.h"
#include "wgtSoundPlayerLogicU.h"

#include <QWidget>
#include <memory>

class QSlider;
class QTimer;
class QToolButton;

/// The player bar of the page view: Play, Pause and Stop and a position bar (0 to 100) that a 1-second timer
/// moves while a sound plays. Hidden until a sound plays; only ".wav" and ".mp3" files play.
class TWgSoundPlayer : public QWidget {
    Q_OBJECT
public:
    /// Plays through `output`, or through Qt Multimedia when none is given.
    explicit TWgSoundPlayer(QWidget* parent = nullptr, std::unique_ptr<TWgSoundOutput> output = {});
    ~TWgSoundPlayer() override;

    /// Shows the bar and plays the file from its start (any sound before is let go of); false when the file
    /// is missing or not a ".wav" or ".mp3" file (nothing changes) or the machine cannot play sounds (the
    /// bar is stopped and hidden).
    bool PlayFile(const QString& fileName);
    /// Stops any sound and hides the bar: a new page is shown.
    void StopAndHide();

    /// The buttons' actions.
    void Play();
    void Pause();
    void Stop();

    TWgPlaybackState State() const { return FLogic.State; }
    QString FileName() const { return FFileName; }
    /// The buttons as they are enabled now.
    TWgPlayerButtons Buttons() const;
    int BarPosition() const;
    /// Moves the bar to where playback is; the timer calls it every second while a sound plays.
    void UpdateBar();

Q_SIGNALS:
    void StateChanged(TWgPlaybackState state);

private:
    void Finished();
    void Apply(TWgPlaybackState before);

    std::unique_ptr<TWgSoundOutput> FOutput;
    TWgSoundPlayerLogic FLogic;
    QString FFileName;
    QToolButton* FPlay;
    QToolButton* FPause;
    QToolButton* FStop;
    QSlider* FBar;
    QTimer* FTimer;
};
