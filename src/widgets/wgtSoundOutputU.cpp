/*
 * Plays sound files through Qt Multimedia behind the `TWgSoundOutput` interface. The first `Open`
 * that finds a sound device makes the player and its audio output, and later sounds reuse them;
 * until then the other calls do nothing and both times read 0. The end of a sound and a failure to
 * play it both arrive as player signals and leave through `OnFinished`.
 */
#include "wgtSoundOutputU.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>

namespace {
class TWgMediaSoundOutput : public TWgSoundOutput {
public:
    bool Open(const QString& fileName) override {
        Close();
        // When no device is found `FPlayer` stays null, so the next `Open` looks for one again.
        if (!FPlayer && !MakePlayer())
            return false;
        FPlayer->setSource(QUrl::fromLocalFile(fileName));
        return true;
    }
    void Close() override {
        if (!FPlayer)
            return;
        FPlayer->stop();
        FPlayer->setSource(QUrl());
    }
    void Play() override {
        if (FPlayer)
            FPlayer->play();
    }
    void Pause() override {
        if (FPlayer)
            FPlayer->pause();
    }
    void Stop() override {
        if (!FPlayer)
            return;
        FPlayer->stop();
        FPlayer->setPosition(0);
    }
    qint64 Position() const override { return FPlayer ? FPlayer->position() : 0; }
    qint64 Duration() const override { return FPlayer ? FPlayer->duration() : 0; }

private:
    bool MakePlayer();
    void Finished() {
        if (OnFinished)
            OnFinished();
    }

    // The player goes before its audio output.
    std::unique_ptr<QAudioOutput> FAudio;
    std::unique_ptr<QMediaPlayer> FPlayer;
};

bool TWgMediaSoundOutput::MakePlayer() {
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    FAudio = std::make_unique<QAudioOutput>();
    FPlayer = std::make_unique<QMediaPlayer>();
    FPlayer->setAudioOutput(FAudio.get());
    QMediaPlayer* player = FPlayer.get();
    // With the player itself as context the connection ends with it, so the captured `this` is not
    // used after that.
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                             Finished();
                     });
    // A file that cannot be played may raise this as well as `InvalidMedia`, so `OnFinished` may
    // run more than once for one sound.
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            Finished();
    });
    return true;
}
} // namespace

std::unique_ptr<TWgSoundOutput> MakeMediaSoundOutput() {
    return std::make_unique<TWgMediaSoundOutput>();
}
