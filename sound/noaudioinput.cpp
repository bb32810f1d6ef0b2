#include "sound/audioinput.h"

namespace talvirance::sound {
namespace {

// Why nothing is recorded: a build without Qt Multimedia, or Windows, whose waveIn input is
// not written yet.
#ifdef _WIN32
constexpr const char* kNoInput = "L'écoute au micro n'est pas encore possible sous Windows : "
                                 "enregistrez le son dans un fichier, puis lisez-le.";
#else
constexpr const char* kNoInput = "Ce programme a été construit sans son (Qt Multimedia manque) : "
                                 "il ne peut pas écouter le micro.";
#endif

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
