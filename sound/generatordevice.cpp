#include "sound/generatordevice.h"

#include <cstring>
#include <span>

namespace talvirance::sound {

GeneratorDevice::GeneratorDevice(ToneGenerator& generator)
    : generator_(generator) {
    // Unbuffered: after a seek of the generator nothing read before it may come out.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 GeneratorDevice::bytesAvailable() const {
    return static_cast<qint64>(2 * (generator_.totalSamples() - generator_.position())) +
           QIODevice::bytesAvailable();
}

qint64 GeneratorDevice::readData(char* data, qint64 maxSize) {
    // Samples in the machine's own byte order, as Qt's Int16 format wants them.
    const auto wanted = static_cast<std::size_t>(maxSize / 2);
    if (samples_.size() < wanted)
        samples_.resize(wanted);
    const std::size_t count = generator_.generate(std::span(samples_).first(wanted));
    std::memcpy(data, samples_.data(), 2 * count);
    return static_cast<qint64>(2 * count);
}

} // namespace talvirance::sound
