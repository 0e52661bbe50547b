#pragma once

#include <QString>
#include <QtGlobal>

enum class TWgPlaybackState { psStopped, psPlaying, psPaused };

/// Which of the player bar's buttons can be pressed.
struct TWgPlayerButtons {
    bool Play = false;
    bool Pause = false;
    bool Stop = false;
    bool operator==(const TWgPlayerButtons&) const = default;
};

/// The player bar's state and what its buttons and the end of a sound do to it, without any audio.
struct TWgSoundPlayerLogic {
    TWgPlaybackState State = TWgPlaybackState::psStopped;

    /// A new sound starts, or Play resumes a stopped or paused one.
    void Play() { State = TWgPlaybackState::psPlaying; }
    /// Pause holds a playing sound and lets a held one go on; it does nothing to a stopped one.
    void Pause();
    /// Stop, and the sound reaching its end, rewind to the start.
    void Stop() { State = TWgPlaybackState::psStopped; }
    /// Playing: Pause and Stop. Paused: Play and Pause. Stopped: Play.
    TWgPlayerButtons Buttons() const;
};

/// Whether the player plays `fileName`: an existing file whose extension, in lower case, is "wav" or "mp3".
bool IsPlayableSound(const QString& fileName);

/// The position bar's value (0 to 100) at `position` of a sound `duration` long (any one unit).
int SoundBarPosition(qint64 position, qint64 duration);
