#include "sound/audiooutput.h"

namespace talvirance::sound {
namespace {

// A build without Qt Multimedia: the lamp runs on the clock.
class NoAudioOutput : public AudioOutput {
public:
    std::optional<QString> start(QIODevice*, int) override {
        return QStringLiteral("Ce programme a été construit sans son (Qt Multimedia manque).");
    }
    void stop() override {}
    qint64 playedMicroseconds() const override { return 0; }
    bool drained() const override { return true; }
};

} // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput() {
    return std::make_unique<NoAudioOutput>();
}

} // namespace talvirance::sound
