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
    stream(counted, [this](const Rhythm& taken) {
        units_.charUnits = taken.charUnits;
        units_.gapUnits = taken.gapUnits;
        units_.skipped = taken.skipped;
    });
    // The length is a sum: the generator of no step but the whole code's units gives it.
    totalSamples_ = ToneGenerator(units_, cadence_, settings_).totalSamples();
    skipped_ = units_.skipped;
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
    // The generator of the whole code's units and no step sounds the silences around them.
    ToneGenerator silences(units_, cadence_, settings_);
    out(wavHeader(silences.sampleRate(), totalSamples_));
    std::array<std::int16_t, kWriteBlock> samples;
    std::string bytes(kWriteBlock * 2, '\0');
    // Sounds `generator` from its position to `end`.
    const auto sound = [&](ToneGenerator& generator, std::uint64_t end) {
        while (generator.position() < end) {
            const std::size_t count =
                generator.generate(std::span(samples).first(static_cast<std::size_t>(
                    std::min<std::uint64_t>(kWriteBlock, end - generator.position()))));
            out(littleEndianSamples(std::span(samples).first(count), bytes));
        }
    };
    sound(silences, silences.stepsStart());
    RhythmStream sounded(tables_, look_);
    stream(sounded, [&](const Rhythm& taken) {
        if (taken.empty())
            return;
        ToneGenerator generator(taken, cadence_, settings_);
        generator.seek(generator.startOf(0));
        sound(generator, generator.startOf(taken.size()));
    });
    silences.seek(silences.stepsEnd());
    sound(silences, silences.totalSamples());
    return std::nullopt;
}

} // namespace talvirance
