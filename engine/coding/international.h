#pragma once

// The international look of the Morse and binary codes, for chats, text messages and the
// decoders of other tools, which know no backslash: a letter ends with one space, a word with
// "  /  " (a slash between two spaces on each side, which the common web decoders and
// bsdgames' `morse -d` both read as a word break), and a sentence, in Morse, with the group of
// the full stop .-.-.- written in the signs of the code, then the word break; in binary, which
// has no such group, with "  //  ". Nothing comes before the first group; after the last, only
// the end of a sentence. Our readers read it back as they read the code itself.

#include "engine/coding/pipelines.h"
#include "engine/text/output.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace talvirance {

class InternationalWriter {
public:
    // Writes to `out` the international look of a code whose sentences end with
    // `sentenceEnd` (InternationalEnd); `out` must outlive it.
    InternationalWriter(const Sink& out, std::string sentenceEnd, std::size_t chunkSize);

    // The next bytes of the code, with its backslash separators.
    void put(std::string_view code);
    void finish();

private:
    void putSeparator(std::size_t backslashes, bool atEnd);

    ChunkWriter out_;
    std::string sentenceEnd_;
    std::size_t backslashes_ = 0; // the run of backslashes after the last group
    bool afterGroup_ = false;
};

// What ends a sentence after a letter in the code of `code`, Morse or binary: the full-stop
// group in the look of Morse, the double slash of binary.
std::string InternationalEnd(const CodeTables& tables, const CodeOptions& code);

// The international look of a whole Morse code of the look `look`, or of a binary code.
std::string InternationalMorse(const CodeTables& tables, std::string_view code,
                               const MorseOptions& look);
std::string InternationalBinaire(std::string_view code);

} // namespace talvirance
