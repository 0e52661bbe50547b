/*
 * Decides, without touching any audio, where Pause leads, which buttons can be pressed in a state,
 * which files count as playable and where the position bar stands.
 */
#include "wgtSoundPlayerLogicU.h"

#include <QFileInfo>
#include <algorithm>

void TWgSoundPlayerLogic::Pause() {
    if (State == TWgPlaybackState::psPlaying)
        State = TWgPlaybackState::psPaused;
    else if (State == TWgPlaybackState::psPaused)
        State = TWgPlaybackState::psPlaying;
}

TWgPlayerButtons TWgSoundPlayerLogic::Buttons() const {
    switch (State) {
    case TWgPlaybackState::psPlaying:
        return {false, true, true};
    case TWgPlaybackState::psPaused:
        return {true, true, false};
    case TWgPlaybackState::psStopped:
        break;
    }
    return {true, false, false};
}

bool IsPlayableSound(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString extension = info.suffix().toLower();
    return (extension == QLatin1String("wav") || extension == QLatin1String("mp3")) && info.isFile();
}

int SoundBarPosition(qint64 position, qint64 duration) {
    if (duration <= 0)
        return 0;
    // Multiplying first keeps the percentage in whole numbers: 1500 of 4000 gives 150000 / 4000 =
    // 37.
    return static_cast<int>(std::clamp<qint64>(position * 100 / duration, 0, 100));
}
