/*
 * Checks the sound player from the inside out: first the bare state machine, then the functions
 * that pick playable files and work out the bar's percentage, and last the widget. The widget
 * drives a fake output that logs the calls it gets and reports the position and length the test
 * sets, so nothing waits for real playback. The end of a sound is imitated by calling the output's
 * OnFinished by hand.
 */
#include "widgets/wgtSoundPlayerU.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using S = TWgPlaybackState;

/// Plays nothing: it notes what it was asked and says where playback is as the test sets it.
struct TFakeOutput : TWgSoundOutput {
    // Calls in the order they came; Open adds the file name without its folder, so expectations
    // don't depend on the temporary path.
    QStringList Calls;
    qint64 At = 0;
    qint64 Length = 0;
    bool CanPlay = true;
    bool Open(const QString& fileName) override {
        Calls << u"open "_s + QFileInfo(fileName).fileName();
        return CanPlay;
    }
    void Close() override { Calls << u"close"_s; }
    void Play() override { Calls << u"play"_s; }
    void Pause() override { Calls << u"pause"_s; }
    void Stop() override {
        Calls << u"stop"_s;
        // Length stays as it was, so after a stop the fake is at the start of the same sound.
        At = 0;
    }
    qint64 Position() const override { return At; }
    qint64 Duration() const override { return Length; }
};

// The files hold four bytes and no sound, which is enough because the fake output never reads
// them. They go away with Dir.
struct TSoundFolder {
    QTemporaryDir Dir;
    QString Make(const QString& name) {
        QFile file(Dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("RIFF");
        return file.fileName();
    }
};

struct TPlayer {
    // Must stay declared before Widget: members are initialised in this order, and Widget's
    // unique_ptr takes over this pointer. The widget side owns the fake; the test only looks
    // through it and must not delete it.
    TFakeOutput* Output = new TFakeOutput;
    TWgSoundPlayer Widget{nullptr, std::unique_ptr<TWgSoundOutput>(Output)};
};
} // namespace

TEST(SoundPlayer, EachStateEnablesItsButtons) {
    TWgSoundPlayerLogic logic;
    EXPECT_EQ(logic.Buttons(), (TWgPlayerButtons{true, false, false}));
    logic.Pause();
    EXPECT_EQ(logic.State, S::psStopped) << "Pause does nothing to a stopped sound";

    const struct {
        void (TWgSoundPlayerLogic::*action)();
        S state;
        TWgPlayerButtons buttons;
    } steps[] = {
        {&TWgSoundPlayerLogic::Play, S::psPlaying, {false, true, true}},
        {&TWgSoundPlayerLogic::Pause, S::psPaused, {true, true, false}},
        {&TWgSoundPlayerLogic::Pause, S::psPlaying, {false, true, true}},
        {&TWgSoundPlayerLogic::Pause, S::psPaused, {true, true, false}},
        {&TWgSoundPlayerLogic::Play, S::psPlaying, {false, true, true}},
        {&TWgSoundPlayerLogic::Stop, S::psStopped, {true, false, false}},
    };
    int step = 0;
    // One logic object runs through all the rows, so each row starts in the state the row before
    // it left. That is how Pause is seen to toggle: playing, paused, playing, paused.
    for (const auto& s : steps) {
        (logic.*s.action)();
        EXPECT_EQ(logic.State, s.state) << "step " << step;
        EXPECT_EQ(logic.Buttons(), s.buttons) << "step " << step;
        ++step;
    }
}

TEST(SoundPlayer, PlaysOnlyExistingWaveAndMp3Files) {
    TSoundFolder folder;
    // A folder with a sound's suffix: it exists and its name fits, yet it must be refused.
    QDir(folder.Dir.path()).mkdir(u"folder.wav"_s);
    const struct {
        QString name;
        bool playable;
    } cases[] = {
        {folder.Make(u"ba1.wav"_s), true},
        {folder.Make(u"LUMA.MP3"_s), true},
        {folder.Make(u"mixed.Wav"_s), true},
        {folder.Make(u"song.ogg"_s), false},
        {folder.Make(u"wav"_s), false},
        {folder.Dir.filePath(u"missing.wav"_s), false},
        {folder.Dir.filePath(u"folder.wav"_s), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlayableSound(c.name), c.playable) << c.name.toStdString();
}

TEST(SoundPlayer, TheBarIsThePercentagePlayed) {
    EXPECT_EQ(SoundBarPosition(0, 0), 0);
    // An unknown length of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(SoundBarPosition(500, 0), 0);
    EXPECT_EQ(SoundBarPosition(250, 1000), 25);
    // 99.9% is cut down to 99, so the bar is full only when the end is reached; a position past
    // the end is held at 100.
    EXPECT_EQ(SoundBarPosition(999, 1000), 99);
    EXPECT_EQ(SoundBarPosition(1000, 1000), 100);
    EXPECT_EQ(SoundBarPosition(1200, 1000), 100);
}

TEST(SoundPlayer, AFileThatDoesNotPlayLeavesTheBarHidden) {
    TSoundFolder folder;
    TPlayer player;
    EXPECT_FALSE(player.Widget.PlayFile(folder.Make(u"song.ogg"_s)));
    EXPECT_FALSE(player.Widget.PlayFile(folder.Dir.filePath(u"gone.wav"_s)));
    EXPECT_TRUE(player.Widget.isHidden());
    // A refused file never reaches the output, not even as a close.
    EXPECT_TRUE(player.Output->Calls.isEmpty());
    EXPECT_EQ(player.Widget.State(), S::psStopped);

    // A machine without a sound device: the bar stops what it played and goes.
    ASSERT_TRUE(player.Widget.PlayFile(folder.Make(u"ba1.wav"_s)));
    // From here Open fails while ba1.wav is still playing, so the widget has to leave the playing
    // state as well as hide.
    player.Output->CanPlay = false;
    EXPECT_FALSE(player.Widget.PlayFile(folder.Make(u"ba2.wav"_s)));
    EXPECT_TRUE(player.Widget.isHidden());
    EXPECT_EQ(player.Widget.State(), S::psStopped);
    EXPECT_EQ(player.Widget.Buttons(), (TWgPlayerButtons{true, false, false}));
}

TEST(SoundPlayer, PlaysPausesRewindsAtTheEndAndHides) {
    TSoundFolder folder;
    TPlayer player;
    QSignalSpy states(&player.Widget, &TWgSoundPlayer::StateChanged);
    const QTimer* timer = player.Widget.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);

    ASSERT_TRUE(player.Widget.PlayFile(folder.Make(u"ba1.wav"_s)));
    EXPECT_FALSE(player.Widget.isHidden());
    EXPECT_EQ(player.Output->Calls, (QStringList{u"close"_s, u"open ba1.wav"_s, u"play"_s}));
    EXPECT_EQ(player.Widget.Buttons(), (TWgPlayerButtons{false, true, true}));
    EXPECT_TRUE(timer->isActive());
    player.Output->At = 1500;
    player.Output->Length = 2000;
    // Called directly rather than waiting a second for the timer: 1500 of 2000 gives 75.
    player.Widget.UpdateBar();
    EXPECT_EQ(player.Widget.BarPosition(), 75);

    player.Widget.Pause();
    EXPECT_EQ(player.Widget.Buttons(), (TWgPlayerButtons{true, true, false}));
    EXPECT_FALSE(timer->isActive());
    player.Widget.Play();
    // Skips the close, open and play of PlayFile. Resuming is a plain play, with no second open
    // that would lose the place.
    EXPECT_EQ(player.Output->Calls.mid(3), (QStringList{u"pause"_s, u"play"_s}));

    player.Output->OnFinished();
    EXPECT_EQ(player.Widget.State(), S::psStopped);
    EXPECT_EQ(player.Widget.Buttons(), (TWgPlayerButtons{true, false, false}));
    EXPECT_EQ(player.Widget.BarPosition(), 0);
    EXPECT_EQ(player.Output->Calls.last(), u"stop"_s);
    EXPECT_FALSE(player.Widget.isHidden()) << "a sound at its end stays ready to play again";

    player.Widget.Play();
    player.Widget.StopAndHide();
    EXPECT_TRUE(player.Widget.isHidden());
    EXPECT_EQ(player.Output->Calls.last(), u"close"_s);
    EXPECT_EQ(player.Widget.State(), S::psStopped);
    // Playing, paused, playing, stopped at the end, playing, stopped by hiding: one signal for
    // each change.
    ASSERT_EQ(states.count(), 6);
    EXPECT_EQ(states.last().at(0).value<TWgPlaybackState>(), S::psStopped);
}
