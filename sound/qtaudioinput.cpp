/*
 * Records from the default microphone through Qt and hands the listener mono float samples as they
 * arrive. start() settles on a format, opens the source and connects its readyRead signal; each
 * batch is then decoded by that format and its channels are averaged. sampleRate() and
 * deviceName() tell what the last start() settled on, so they are to be read after it.
 */
#include "sound/audioinput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <vector>

namespace talvirance::sound {
namespace {

// A rate that every device gives and that holds tones up to 4000 Hz and more.
constexpr int kPreferredRate = 16000;

class QtAudioInput : public AudioInput {
public:
    std::optional<QString> start(const Samples& onSamples) override {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return QString::fromUtf8(kNoMicrophone);
        QAudioFormat format;
        format.setSampleRate(kPreferredRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Float);
        // The device's own format may have another rate, sample type or channel count, which is
        // why the decoding below goes by format_ and not by the constants.
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        if (format.sampleFormat() == QAudioFormat::Unknown || format.channelCount() < 1)
            return QStringLiteral("Le micro « %1 » ne donne aucun son lisible.")
                .arg(device.description());
        name_ = device.description();
        format_ = format;
        source_ = std::make_unique<QAudioSource>(device, format);
        QIODevice* io = source_->start();
        if (!io || source_->error() != QAudio::NoError) {
            source_.reset();
            return QStringLiteral("Le micro « %1 » n'a pas pu démarrer.").arg(name_);
        }
        // With io as context the connection ends when the source, which owns io, is destroyed. The
        // listener is captured by value, so it outlasts this call.
        QObject::connect(io, &QIODevice::readyRead, io, [this, io, onSamples] {
            const QByteArray bytes = io->readAll();
            const int frameBytes = format_.bytesPerFrame();
            const auto frames = static_cast<std::size_t>(bytes.size() / frameBytes);
            mono_.resize(frames);
            const int channels = format_.channelCount();
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += format_.normalizedSampleValue(bytes.constData() + f * frameBytes +
                                                         c * format_.bytesPerSample());
                // The mean keeps the level within the range of one channel: 0.2 and 0.6 give 0.4.
                // mono_ is overwritten by the next batch.
                mono_[f] = sum / static_cast<float>(channels);
            }
            if (frames > 0)
                onSamples(mono_);
        });
        return std::nullopt;
    }
    void stop() override {
        if (source_)
            source_->stop();
        source_.reset();
    }
    int sampleRate() const override { return format_.sampleRate(); }
    QString deviceName() const override { return name_; }

private:
    std::unique_ptr<QAudioSource> source_;
    QAudioFormat format_;
    QString name_;
    std::vector<float> mono_;
};

} // namespace

std::unique_ptr<AudioInput> makeSystemAudioInput() {
    return std::make_unique<QtAudioInput>();
}

} // namespace talvirance::sound
