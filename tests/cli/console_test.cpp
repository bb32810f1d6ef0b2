// Standard input read in a console's code page: ASCII and UTF-8 pass as they are, anything
// else is converted from its first byte that is neither, across the edges of the blocks.
#include "cli/console.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talvirance::cli {
namespace {

// A two-byte code page in small: 0x81 to 0x9F start a pair, read as "字"; every other byte
// is the Latin-1 character of its value.
CodePageInput::CodePage smallCodePage() {
    const auto lead = [](unsigned char byte) {
        return byte >= 0x81 && byte <= 0x9F;
    };
    return {[lead](std::string_view bytes) {
                std::string utf8;
                for (std::size_t i = 0; i < bytes.size(); ++i) {
                    const auto byte = static_cast<unsigned char>(bytes[i]);
                    if (lead(byte) && i + 1 < bytes.size()) {
                        utf8 += "字";
                        ++i;
                    } else if (byte < 0x80) {
                        utf8 += static_cast<char>(byte);
                    } else {
                        utf8 += static_cast<char>(0xC0 | byte >> 6);
                        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
                    }
                }
                return utf8;
            },
            lead};
}

// Everything the input gives, its reader handing on `blocks` one per read, read `size` bytes
// at a time.
std::string readAll(const std::vector<std::string>& blocks, std::size_t size, int& asked) {
    std::size_t next = 0;
    CodePageInput input(
        [&](char* buffer, std::size_t room) -> long long {
            if (next == blocks.size())
                return 0;
            EXPECT_GE(room, blocks[next].size());
            return static_cast<long long>(blocks[next++].copy(buffer, room));
        },
        [&] {
            ++asked;
            return smallCodePage();
        });
    std::string text;
    std::vector<char> buffer(size);
    for (long long got; (got = input.read(buffer.data(), size)) > 0;)
        text.append(buffer.data(), static_cast<std::size_t>(got));
    return text;
}

TEST(CodePageInput, ReadsWhatIsNoUtf8InTheCodePage) {
    const struct {
        const char* name;
        std::vector<std::string> blocks;
        std::string text;
        bool codePage;
    } cases[] = {
        {"ascii", {"SOS ", "Noel"}, "SOS Noel", false},
        {"utf8", {"été"}, "été", false},
        {"utf8 cut between blocks",
         {"a\xC3", "\xA9"
                   "b"},
         "aéb",
         false},
        // A later bad byte stays, for the reading to refuse as anywhere else.
        {"utf8 then a bad byte", {"é\xFF"}, "é\xFF", false},
        {"code page", {"\xE9t\xE9 \xE0 No\xEBl"}, "été à Noël", true},
        {"code page after ascii blocks",
         {"Rendez-vous ", "au ch", "\xEAne"},
         "Rendez-vous au chêne",
         true},
        {"code page byte ending the input", {"caf\xE9"}, "café", true},
        {"pair cut between blocks", {"a\x81", "b c"}, "a字 c", true},
        {"lone lead byte at the end", {"x\xE9", "\x81"}, "xé\xC2\x81", true},
    };
    for (const auto& c : cases) {
        for (const std::size_t size : {std::size_t{1} << 16, std::size_t{1}}) {
            int asked = 0;
            EXPECT_EQ(readAll(c.blocks, size, asked), c.text) << c.name << ", by " << size;
            EXPECT_EQ(asked, c.codePage ? 1 : 0) << c.name;
        }
    }
}

} // namespace
} // namespace talvirance::cli
