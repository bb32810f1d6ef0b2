/*
 * Rewrites a code whose groups are parted by backslashes into one parted by spaces and slashes.
 * The writer counts a run of backslashes and holds it back until the next group or finish() shows
 * whether it stands inside the code or at its end. internationalOf() runs that writer over a whole
 * code, with the sentence ending that InternationalEnd() or the binary constant supplies.
 */
#include "engine/coding/international.h"

#include "engine/coding/morse.h"

#include <algorithm>
#include <utility>

namespace talvirance {

namespace {

constexpr std::string_view kLetterEnd = " ";
constexpr std::string_view kWordEnd = "  /  ";
constexpr std::string_view kBinarySentenceEnd = "  //";

std::string internationalOf(std::string_view code, std::string sentenceEnd) {
    return writeToString([&](ChunkWriter& out) {
        const Sink sink = [&out](std::string_view piece) {
            out.append(piece);
        };
        InternationalWriter writer(sink, std::move(sentenceEnd), kChunkSize);
        writer.put(code);
        writer.finish();
    });
}

} // namespace

InternationalWriter::InternationalWriter(const Sink& out, std::string sentenceEnd,
                                         std::size_t chunkSize)
    : out_(out, chunkSize)
    , sentenceEnd_(std::move(sentenceEnd)) {}

void InternationalWriter::put(std::string_view code) {
    std::size_t pos = 0;
    while (pos < code.size()) {
        if (code[pos] == '\\') {
            ++backslashes_;
            ++pos;
            continue;
        }
        const std::size_t end = std::min(code.find('\\', pos), code.size());
        // A run before the first group is dropped, as afterGroup_ is still false. In one call,
        // `.-\-\\-` gives ".- -  /  -".
        if (afterGroup_)
            putSeparator(backslashes_, false);
        backslashes_ = 0;
        out_.append(code.substr(pos, end - pos));
        afterGroup_ = true;
        pos = end;
    }
}

// `sentenceEnd_` must not be empty, since back() is read between sentences. Binary's "  //" only
// needs two more spaces there, while Morse's group takes the whole word break after it. At the
// end, a run of one or two writes nothing.
void InternationalWriter::putSeparator(std::size_t backslashes, bool atEnd) {
    if (backslashes >= 3) {
        out_.append(sentenceEnd_);
        if (!atEnd)
            out_.append(sentenceEnd_.back() == '/' ? "  " : kWordEnd);
    } else if (!atEnd) {
        out_.append(backslashes == 2 ? kWordEnd : kLetterEnd);
    }
}

void InternationalWriter::finish() {
    if (afterGroup_)
        putSeparator(backslashes_, true);
    out_.finish();
}

std::string InternationalEnd(const CodeTables& tables, const CodeOptions& code) {
    const auto* morse = std::get_if<MorseOptions>(&code);
    if (!morse)
        return std::string(kBinarySentenceEnd);
    // Coding E and T yields one ti and one ta in the look asked for, so the options need no second
    // reading here. With OptAppBinaire alone the text starts with `0\1`, and the ending is "
    // 010101".
    const std::string signs = ValiderMorse(tables, "ET", *morse).text; // ti, backslash, ta
    return " " + App(".-.-.-", signs.substr(0, 1), signs.substr(2, 1));
}

std::string InternationalMorse(const CodeTables& tables, std::string_view code,
                               const MorseOptions& look) {
    return internationalOf(code, InternationalEnd(tables, look));
}

std::string InternationalBinaire(std::string_view code) {
    return internationalOf(code, std::string(kBinarySentenceEnd));
}

} // namespace talvirance
