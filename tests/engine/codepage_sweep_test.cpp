#include "engine/coding/accents.h"
#include "engine/coding/binary.h"
#include "engine/coding/morse.h"
#include "engine/coding/reversedalphabet.h"
#include "engine/coding/shift.h"
#include "engine/text/windows1252.h"
#include "tests/engine/built_tables.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace talvirance {
namespace {

using test::builtTables;

// The codes whose character, alone as a text, `keeps` says yes to; listed for the failure.
std::string codesWhere(const std::function<bool(const std::string&)>& keeps, int& count) {
    std::string codes;
    count = 0;
    for (int code = 0; code < 256; ++code) {
        if (keeps(utf8OfCode(static_cast<std::uint8_t>(code)))) {
            codes += std::to_string(code) + ' ';
            ++count;
        }
    }
    return codes;
}

// Each character of the code page, written in UTF-8, alone through each conversion. The space
// is trimmed away everywhere it is trimmed.
TEST(CodePageSweep, CharactersReachTheirEntries) {
    const CodeTables& t = builtTables();
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> keeps;
        int expected;
    };
    const Case cases[] = {
        // letters and digits 62, separators but the space 8, accented letters of both cases 52
        {"Morse codes", [&](const std::string& s) { return !ConvertMorse(t, s).empty(); }, 122},
        {"binary codes, no digit", [&](const std::string& s) { return !ConvBinaire(t, s).empty(); },
         112},
        {"numbers code", [&](const std::string& s) { return !ConvNombres(t, s).empty(); }, 122},
        // the 52 accented letters, and the space that trimming removes
        {"accents folded", [&](const std::string& s) { return ConvertAccents(t, s) != s; }, 53},
        {"letters shifted", [](const std::string& s) { return ConvDecal(s, 1) != s; }, 52},
        // the space, the accented letters, the letters, the digits
        {"alphabet mirrored", [&](const std::string& s) { return ConvertInvers(t, s, true) != s; },
         53 + 52 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        const std::string codes = codesWhere(c.keeps, count);
        EXPECT_EQ(count, c.expected) << codes;
    }
}

} // namespace
} // namespace talvirance
