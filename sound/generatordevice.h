// The samples of a tone generator as a sequential device that an audio
// output reads from.
#pragma once

#include "engine/sound/generator.h"

#include <QIODevice>
#include <cstdint>
#include <vector>

namespace talvirance::sound {

class GeneratorDevice : public QIODevice {
    Q_OBJECT
public:
    // `generator` must outlive the device; it is read from its position.
    explicit GeneratorDevice(ToneGenerator& generator);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ToneGenerator& generator_;
    // Kept from pull to pull: the audio output pulls many times a second.
    std::vector<std::int16_t> samples_;
};

} // namespace talvirance::sound
