#include "engine/sound/codesound.h"

#include "engine/sound/wav.h"

#include <algorithm>
#include <array>
#include <utility>

namespace talvirance {
namespace {

// Bytes of code read between two takes: at most a few times as many steps.
constexpr std::size_t kReadPiece = 16 * 1024;
constexpr std::size_t kWriteBlock = 4096; // samples

} // namespace

CodeSound::CodeSound(const CodeTables& tables, HandCode handCode, const MorseOptions& look,
                     const Cadence& cadence, const ToneSettings& settings)
    : tables_(tables)
    , handCode_(std::move(handCode))
    , look_(look)
    , cadence_(cadence)
    , settings_(settings) {
    RhythmStream counted(tables_, look_);
    Rhythm last;
    stream(counted, [&last](const Rhythm& taken) {
        last = {{}, taken.charUnits, taken.gapUnits, taken.skipped};
    });
    // The length is a sum: the generator of no step but the whole code's units gives it.
    totalSamples_ = ToneGenerator(last, cadence_, settings_).totalSamples();
    skipped_ = last.skipped;
}

void CodeSound::stream(RhythmStream& stream,
                       const std::function<void(const Rhythm&)>& taken) const {
    handCode_([&](std::string_view code) {
        for (std::size_t at = 0; at < code.size(); at += kReadPiece) {
            stream.add(code.substr(at, kReadPiece));
            taken(stream.take());
        }
    });
    stream.finish();
    taken(stream.take());
}

std::optional<std::string>
CodeSound::writeWav(const std::function<void(std::string_view)>& out) const {
    if (totalSamples_ > kMaxWavSamples)
        return std::string(kWavTooLong);
    const int sampleRate = ToneGenerator(Rhythm{}, cadence_, settings_).sampleRate();
    out(wavHeader(sampleRate, totalSamples_));
    std::array<std::int16_t, kWriteBlock> samples;
    std::string bytes(kWriteBlock * 2, '\0');
    RhythmStream sounded(tables_, look_);
    stream(sounded, [&](const Rhythm& taken) {
        if (taken.steps.empty())
            return;
        ToneGenerator generator(taken, cadence_, settings_);
        generator.seek(generator.startOf(0));
        while (const std::size_t count = generator.generate(samples))
            out(littleEndianSamples(std::span(samples).first(count), bytes));
    });
    return std::nullopt;
}

} // namespace talvirance
