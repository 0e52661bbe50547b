#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;

/// What plays the player bar's sounds: Qt Multimedia in the program, a stand-in in tests.
class TWgSoundOutput {
public:
    virtual ~TWgSoundOutput() = default;
    /// Lets go of any sound before and makes `fileName` the one to play; false when nothing can play it
    /// (no sound device).
    virtual bool Open(const QString& fileName) = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    /// Stops and rewinds to the start.
    virtual void Stop() = 0;
    /// Where playback is and how long the sound is, in milliseconds; 0 while not known.
    virtual qint64 Position() const = 0;
    virtual qint64 Duration() const = 0;

    /// Called when the sound reached its end or cannot be played.
    std::function<void()> OnFinished;
};

/// The output through Qt Multimedia (a media player with the default audio device). The player is made
/// when the first sound opens, and only when the machine has a sound device: Qt Multimedia's back ends
/// fail hard without one, and a window without sound must still start.
std::unique_ptr<TWgSoundOutput> MakeMediaSoundOutput();
