/*
 * Answers for the microphone in a build without Qt Multimedia: start() gives a French reason and
 * never calls the listener, so the rate of 0 and the empty name describe no device.
 */
#include "sound/audioinput.h"

namespace talvirance::sound {
namespace {

constexpr const char* kNoInput = "Ce programme a été construit sans son (Qt Multimedia manque) : "
                                 "il ne peut pas écouter le micro.";

class NoAudioInput : public AudioInput {
public:
    std::optional<QString> start(const Samples&) override { return QString::fromUtf8(kNoInput); }
    void stop() override {}
    int sampleRate() const override { return 0; }
    QString deviceName() const override { return {}; }
};

} // namespace

std::unique_ptr<AudioInput> makeSystemAudioInput() {
    return std::make_unique<NoAudioInput>();
}

} // namespace talvirance::sound
