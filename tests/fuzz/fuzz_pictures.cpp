// Feeds arbitrary bytes through the picture codes: the text each draws, its signs, Braille
// written as Unicode patterns and read back, and the loss report; aborts when an invariant
// that must hold for every input breaks.
//
// Input: one byte choosing the code (its value modulo 3); the rest, its first kMaxBytes bytes,
// is the message, and also read as Braille patterns.

#include "engine/coding/pictures.h"
#include "engine/report/picturereport.h"
#include "engine/text/utf8.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace talvirance;
using talvirance::fuzz::Input;
using talvirance::fuzz::require;

namespace {

constexpr std::size_t kMaxBytes = 4096;

const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

// Whether `text` holds a Braille pattern (U+2800 to U+28FF: E2 A0 80 to E2 A3 BF).
bool holdsPatterns(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\xE2' && (static_cast<unsigned char>(text[i + 1]) & 0xFC) == 0xA0)
            return true;
    return false;
}

// Whether a letter whose cell is a digit's follows a digit: the one text Braille reads back
// otherwise.
bool digitThenDigitCell(std::string_view text) {
    bool afterDigit = false;
    bool ambiguous = false;
    forEachChar(text, [&](const TextChar& c) {
        bool capital = false;
        const std::optional<BrailleChar> cell = brailleCharOf(c.bytes, &capital);
        if (afterDigit && cell && cell->kind == BrailleKind::Letter && brailleDigit(cell->dots))
            ambiguous = true;
        afterDigit = cell && cell->kind == BrailleKind::Digit;
    });
    return ambiguous;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const auto code = static_cast<PictureCode>(input.byte() % 3);
    const std::string_view message = input.rest().substr(0, kMaxBytes);

    const std::string text = pictureText(tables(), code, message);
    const std::vector<PictureSign> signs = pictureSigns(code, text);
    (void)reportPictureLosses(tables(), code, message);
    if (code == PictureCode::Braille) {
        if (!digitThenDigitCell(text))
            require(readBraille(brailleText(signs)).text == text,
                    "debraille gives back the text braille read");
    } else {
        for (const char c : text)
            require((c >= 'A' && c <= 'Z') || c == ' ' || c == '.' ||
                        (code == PictureCode::Semaphore && c >= '0' && c <= '9'),
                    "pigpen and semaphore draw only their signs and gaps");
        for (const PictureSign& sign : signs)
            require(sign.kind != SignKind::LineBreak, "drawn codes make line breaks gaps");
    }
    const BrailleReading reading = readBraille(message);
    if (!holdsPatterns(message))
        require(reading.text == message && reading.unknownCells == 0,
                "a text without Braille passes unchanged");
    return 0;
}
