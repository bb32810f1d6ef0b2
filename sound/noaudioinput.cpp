#include "sound/audioinput.h"

namespace talvirance::sound {
namespace {

// A build without Qt Multimedia, and Windows, whose waveIn input is not written yet: nothing
// is recorded.
class NoAudioInput : public AudioInput {
public:
    std::optional<QString> start(const Samples&) override {
#ifdef _WIN32
        return QStringLiteral("L'écoute au micro n'est pas encore possible sous Windows : "
                              "enregistrez le son dans un fichier, puis lisez-le.");
#else
        return QStringLiteral("Ce programme a été construit sans son (Qt Multimedia manque) : "
                              "il ne peut pas écouter le micro.");
#endif
    }
    void stop() override {}
    int sampleRate() const override { return 0; }
    QString deviceName() const override { return {}; }
};

} // namespace

std::unique_ptr<AudioInput> makeSystemAudioInput() {
    return std::make_unique<NoAudioInput>();
}

} // namespace talvirance::sound
