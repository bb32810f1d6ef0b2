#pragma once

// The sound of a Morse code as a WAV file, for a code of any size: the code is handed over in
// pieces, once to measure the sound and once more to write it, and neither the code nor its
// steps are ever held whole, so that a sound too long for a WAV file is refused at once and
// any other one written in memory that does not grow with it.

#include "engine/sound/generator.h"
#include "engine/text/output.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talvirance {

class CodeSound {
public:
    // Hands the code over to a sink, piece by piece, the same each time it is called.
    using HandCode = std::function<void(const Sink&)>;

    // Measures the sound: hands the code over once.
    CodeSound(const CodeTables& tables, HandCode handCode, const MorseOptions& look,
              const Cadence& cadence, const ToneSettings& settings);

    std::uint64_t totalSamples() const { return totalSamples_; }
    // Characters of the code neither a sign of the look nor a separator (Rhythm::skipped).
    std::size_t skipped() const { return skipped_; }

    // Writes the WAV file to `out` in blocks of a few kilobytes, handing the code over again;
    // the reason when the sound is too long for a WAV file, and then nothing is written. The
    // bytes are those writeWav() writes for the rhythm of the whole code.
    std::optional<std::string> writeWav(const std::function<void(std::string_view)>& out) const;

private:
    // Hands the code over to `stream` in pieces small enough that the steps of one are few,
    // and calls `taken` with what it can take after each.
    void stream(RhythmStream& stream, const std::function<void(const Rhythm&)>& taken) const;

    const CodeTables& tables_;
    HandCode handCode_;
    MorseOptions look_;
    Cadence cadence_;
    ToneSettings settings_;
    Rhythm units_; // no step: the whole code's units and characters skipped
    std::uint64_t totalSamples_ = 0;
    std::size_t skipped_ = 0;
};

} // namespace talvirance
