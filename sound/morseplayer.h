// Playing a Morse code as sound and light: the engine's tone generator feeds
// an audio output, which pulls its samples, and the lamp follows the position
// the output reports, so that sound and light stay together. When no sound can
// be played the player says why and the lamp runs on the clock.
#pragma once

#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"
#include "engine/sound/generator.h"
#include "engine/sound/rhythm.h"
#include "sound/audiooutput.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talvirance::sound {

class GeneratorDevice;

struct PlayerSettings {
    int wordsPerMinute = kDefaultWordsPerMinute;
    int farnsworthWpm = 0; // 0: gaps at the character speed
    int toneHz = kDefaultToneHz;
    double volume = 0.8;
};

// Where a letter lies in the code, in bytes.
struct CodeSpan {
    std::size_t offset = 0;
    std::size_t length = 0;

    bool operator==(const CodeSpan&) const = default;
};

class MorsePlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Playing, Paused };

    MorsePlayer(const CodeTables& tables, std::unique_ptr<AudioOutput> output,
                QObject* parent = nullptr);
    ~MorsePlayer() override;

    // A new code, written with `look`; stops what was playing.
    void setCode(std::string_view code, const MorseOptions& look);
    // A new code by its rhythm (rhythmOf), worked out beforehand: a long code's takes a
    // second, away from the window. Stops what was playing.
    void setRhythm(Rhythm rhythm);
    // Takes effect at once: while playing, the sound goes on from the letter being sent.
    void setSettings(const PlayerSettings& settings);

    // Only the level of what is pulled next changes: the sound goes on where it is.
    void setVolume(double volume);
    // The whole sound, with the settings as they are, as a WAV file (see writeWav).
    std::optional<std::string> writeWavFile(const std::function<void(std::string_view)>& out) const;

    void play();
    void pause();
    void stop();

    State state() const { return state_; }
    bool lampOn() const { return lampOn_; }
    // The letter whose sign or gap is being sent; nothing when stopped or between words.
    std::optional<CodeSpan> currentLetter() const;
    qint64 remainingMilliseconds() const;
    qint64 totalMilliseconds() const;
    // Characters of the code that are no sign and no separator, skipped.
    std::size_t skippedCharacters() const { return rhythm_.skipped; }
    // Why no sound is heard while the lamp plays, in French; empty while the sound plays.
    const QString& problem() const { return problem_; }

signals:
    void lampChanged(bool on);
    // The position moved: the letter, the lamp or the time left may have changed.
    void progressed();
    void stateChanged(State state);
    // The reason no sound is heard changed (see problem()).
    void problemChanged(const QString& problem);

private:
    // The generator and the device, for the rhythm and the settings as they are.
    void rebuildSound();
    std::unique_ptr<ToneGenerator> makeGenerator() const;
    void startFrom(std::uint64_t sample);
    void tick();
    std::uint64_t position() const;
    qint64 millisecondsOf(std::uint64_t samples) const;
    void setState(State state);
    void setLamp(bool on);
    void setProblem(const QString& problem);

    const CodeTables& tables_;
    std::unique_ptr<AudioOutput> output_;
    PlayerSettings settings_;
    Rhythm rhythm_;
    std::unique_ptr<ToneGenerator> generator_;
    std::unique_ptr<GeneratorDevice> device_;
    QTimer ticker_;
    State state_ = State::Stopped;
    bool lampOn_ = false;
    QString problem_;
    bool onClock_ = false;
    std::uint64_t startSample_ = 0;  // where the output or the clock started
    std::uint64_t pausedSample_ = 0; // where a pause stopped
    QElapsedTimer clock_;
};

} // namespace talvirance::sound
