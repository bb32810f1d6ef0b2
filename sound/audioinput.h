// Where live Morse comes from: the computer's microphone, which hands its samples over as they
// come. The dialog and the command-line tool never talk to the sound system directly, so that
// tests put a fake in its place and a build without Qt Multimedia says why nothing is heard.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace talvirance::sound {

// What every input says when the computer has no microphone at all.
inline constexpr const char* kNoMicrophone = "Aucun micro n'est disponible sur cet ordinateur.";

class AudioInput {
public:
    // Mono samples in -1..1, in the order they were recorded.
    using Samples = std::function<void(std::span<const float>)>;

    virtual ~AudioInput() = default;
    // Starts recording from the default input device, handing its samples to `onSamples` on
    // the thread that called start() (through its event loop) until stop(). Gives the
    // reason, in French, when nothing can be recorded.
    virtual std::optional<QString> start(const Samples& onSamples) = 0;
    virtual void stop() = 0;
    // The rate of the samples handed over, once started.
    virtual int sampleRate() const = 0;
    // The device recorded from, to show.
    virtual QString deviceName() const = 0;
};

// The default input device: Windows' own waveIn on Windows, elsewhere Qt Multimedia, or, in a
// build without it, an input that always says why it cannot record.
std::unique_ptr<AudioInput> makeSystemAudioInput();

} // namespace talvirance::sound
