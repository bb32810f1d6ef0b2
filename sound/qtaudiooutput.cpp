/*
 * Plays a source of 16-bit mono samples on the default output through Qt. After start() the sink
 * pulls from the source by itself, so the source must stay alive until stop(). A sink exists only
 * between a successful start() and the next stop(); without one, the played time is 0 and the
 * output counts as drained.
 */
#include "sound/audiooutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace talvirance::sound {
namespace {

class QtAudioOutput : public AudioOutput {
public:
    std::optional<QString> start(QIODevice* source, int sampleRate) override {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return QStringLiteral("Aucune sortie son n'est disponible sur cet ordinateur.");
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        // Nothing here converts samples: the source's bytes go out as they are, so a device
        // without this exact format is refused with a reason.
        if (!device.isFormatSupported(format))
            return QStringLiteral("La sortie son « %1 » ne joue pas ce son (%2 Hz, 16 bits, mono).")
                .arg(device.description())
                .arg(sampleRate);
        sink_ = std::make_unique<QAudioSink>(device, format);
        sink_->start(source);
        if (sink_->error() != QAudio::NoError) {
            // Dropped so that a failed start leaves the same state as stop().
            sink_.reset();
            return QStringLiteral("La sortie son « %1 » n'a pas pu démarrer.")
                .arg(device.description());
        }
        return std::nullopt;
    }
    void stop() override {
        if (sink_)
            sink_->stop();
        sink_.reset();
    }
    // PulseAudio's count already leaves out what the server still holds.
    qint64 playedMicroseconds() const override { return sink_ ? sink_->processedUSecs() : 0; }
    // Idle once the source gives nothing more; with that count at the end, all was heard.
    bool drained() const override { return !sink_ || sink_->state() == QAudio::IdleState; }

private:
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput() {
    return std::make_unique<QtAudioOutput>();
}

} // namespace talvirance::sound
