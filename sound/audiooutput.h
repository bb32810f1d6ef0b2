// Where the sound of Morse goes: the computer's audio device, which pulls its
// samples and says how far it has played. The dialog never talks to the sound
// system directly, so tests put a fake in its place and a build without sound
// still plays the lamp.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class QIODevice;

namespace talvirance::sound {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts pulling 16-bit mono samples at `sampleRate` from `source`, which stays open
    // until stop(). Gives the reason, in French, when no sound can be played.
    virtual std::optional<QString> start(QIODevice* source, int sampleRate) = 0;
    virtual void stop() = 0;
    // Microseconds of sound heard since start(): what the device has played, not what it
    // was handed.
    virtual qint64 playedMicroseconds() const = 0;
    // Whether the source has ended and the device has nothing more to play. The player ends
    // on it as well as on the count: a device may still hold sound when its count says done.
    virtual bool drained() const = 0;
};

// The default audio device: Windows' own waveOut on Windows, elsewhere Qt Multimedia, or, in
// a build without it, an output that always says why it cannot play.
std::unique_ptr<AudioOutput> makeSystemAudioOutput();

} // namespace talvirance::sound
