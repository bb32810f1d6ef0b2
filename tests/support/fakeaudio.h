// An audio output and a microphone that a test drives: the output says it has
// played what the test sets, and drained when the test says so; the microphone
// hands over what the test gives; both refuse to start with the reason the test
// gives.
#pragma once

#include "sound/audioinput.h"
#include "sound/audiooutput.h"

#include <QIODevice>
#include <memory>
#include <optional>

namespace talvirance::testing {

class FakeAudio {
public:
    // The outputs handed to players; they report to this object.
    std::unique_ptr<sound::AudioOutput> make() { return std::make_unique<Output>(*this); }

    // Reads `bytes` from the source as a device would.
    QByteArray pull(qint64 bytes) { return source ? source->read(bytes) : QByteArray(); }

    std::optional<QString> refusal; // set: no output starts
    QIODevice* source = nullptr;    // while started
    int sampleRate = 0;
    qint64 playedMicroseconds = 0;
    bool drained = false;
    int starts = 0;

private:
    class Output : public sound::AudioOutput {
    public:
        explicit Output(FakeAudio& fake)
            : fake_(fake) {}
        std::optional<QString> start(QIODevice* source, int sampleRate) override {
            ++fake_.starts;
            if (fake_.refusal)
                return fake_.refusal;
            fake_.source = source;
            fake_.sampleRate = sampleRate;
            fake_.playedMicroseconds = 0;
            fake_.drained = false;
            return std::nullopt;
        }
        void stop() override { fake_.source = nullptr; }
        qint64 playedMicroseconds() const override { return fake_.playedMicroseconds; }
        bool drained() const override { return fake_.drained; }

    private:
        FakeAudio& fake_;
    };
};

class FakeMicrophone {
public:
    std::unique_ptr<sound::AudioInput> make() { return std::make_unique<Input>(*this); }

    // Hands `samples` over as the device would.
    void record(std::span<const float> samples) {
        if (onSamples)
            onSamples(samples);
    }

    std::optional<QString> refusal;       // set: no input starts
    sound::AudioInput::Samples onSamples; // while started
    int sampleRate = 16000;

private:
    class Input : public sound::AudioInput {
    public:
        explicit Input(FakeMicrophone& fake)
            : fake_(fake) {}
        std::optional<QString> start(const Samples& onSamples) override {
            if (fake_.refusal)
                return fake_.refusal;
            fake_.onSamples = onSamples;
            return std::nullopt;
        }
        void stop() override { fake_.onSamples = nullptr; }
        int sampleRate() const override { return fake_.sampleRate; }
        QString deviceName() const override { return QStringLiteral("Micro de test"); }

    private:
        FakeMicrophone& fake_;
    };
};

} // namespace talvirance::testing
