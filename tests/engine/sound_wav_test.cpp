/*
 * Builds small WAV files in memory and checks what WavReader makes of them. Each case changes a
 * few fields of WavHeader, fileOf() turns it into bytes, and the reader takes them from a string
 * stream. A bad file must leave a French reason in error() and give no samples; a good one must
 * give mono floats, and the same ones again after rewind(). The last test sends a bad file through
 * Ecouter(), which must pass the reason on.
 */
#include "engine/sound/listening.h"
#include "engine/sound/wav.h"
#include "tests/engine/built_tables.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace talvirance {
namespace {

// Lowest byte first, as WAV stores its numbers: le(0x4000, 2) gives the bytes 00 40.
std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A WAV file with every field open to corruption.
struct WavHeader {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::optional<std::uint32_t> byteRate{};   // else rate × block
    std::optional<std::uint16_t> blockAlign{}; // else channels × bits / 8
    std::uint32_t fmtSize = 16;
    std::string data = std::string(400, '\x10');
    std::optional<std::uint32_t> dataSize{}; // else the data's size
    std::string before{};                    // chunks between the format and the data
    bool dataFirst = false;
    std::size_t cut = std::string::npos; // the file cut after this many bytes
};

std::string fileOf(const WavHeader& s) {
    const std::uint16_t block = s.blockAlign.value_or(s.channels * s.bits / 8);
    // The byte rate is a 32-bit product that may wrap: the rate 0xFFFFFFFF with a block of 2 is
    // written as 0xFFFFFFFE.
    std::string fmt = le(s.fmtSize == 40 ? 0xFFFE : s.tag, 2) + le(s.channels, 2) + le(s.rate, 4) +
                      le(s.byteRate.value_or(s.rate * block), 4) + le(block, 2) + le(s.bits, 2);
    // The 24 bytes added here bring the 16 common ones to 40; the 22 counts the bytes that follow
    // it in the chunk.
    if (s.fmtSize == 40) // the extensible form: its sub-format's first two bytes are the tag
        fmt += le(22, 2) + le(s.bits, 2) + le(0, 4) + le(s.tag, 2) + std::string(14, '\0');
    // Pads or cuts the chunk to its stated size: 12 bytes keep the tag, the channels and both
    // rates, but lose the block size and the bits.
    fmt.resize(s.fmtSize, '\0');
    const std::string fmtChunk = "fmt " + le(s.fmtSize, 4) + fmt;
    const std::string dataChunk =
        "data" + le(s.dataSize.value_or(static_cast<std::uint32_t>(s.data.size())), 4) + s.data;
    // The chunks in `before` are left out when the data comes first.
    const std::string body = s.dataFirst ? dataChunk + fmtChunk : fmtChunk + s.before + dataChunk;
    std::string file = "RIFF" + le(static_cast<std::uint32_t>(4 + body.size()), 4) + "WAVE" + body;
    // Cutting last leaves the stated sizes as they were: at 200 bytes, 44 of headers are followed
    // by 156 of the 400 bytes the data chunk announces.
    return file.substr(0, s.cut);
}

TEST(WavReader, RefusesMalformedFilesWithTheirReason) {
    // With the default header the RIFF part ends at byte 12 and the format chunk at byte 36, so
    // the prefixes of those lengths below stop exactly between chunks.
    const struct {
        const char* name;
        std::string file;
        const char* reason; // a part of the message
    } cases[] = {
        {"empty", "", "vide"},
        {"text", "Bonjour, ceci n'est pas un son.", "n'est pas un fichier WAV"},
        {"header cut in RIFF", fileOf({}).substr(0, 10), "n'est pas un fichier WAV"},
        {"no chunk after WAVE", fileOf({}).substr(0, 12), "format manque"},
        {"format cut", fileOf({.cut = 30}), "tronqué"},
        {"float samples", fileOf({.tag = 3, .bits = 32}), "pas en PCM (format 3)"},
        {"compressed samples", fileOf({.tag = 0x55}), "pas en PCM (format 85)"},
        {"extensible float", fileOf({.tag = 3, .fmtSize = 40}), "pas en PCM"},
        {"24 bits", fileOf({.bits = 24}), "24 bits"},
        {"three channels", fileOf({.channels = 3}), "3 canaux"},
        {"no channel", fileOf({.channels = 0}), "0 canaux"},
        {"rate too low", fileOf({.rate = 1000}), "1000 Hz"},
        {"rate absurd", fileOf({.rate = 0xFFFFFFFF}), "n'est pas prise en charge"},
        {"format too short", fileOf({.fmtSize = 12}), "trop court"},
        {"lying block size", fileOf({.blockAlign = 4}), "incohérent"},
        {"lying byte rate", fileOf({.byteRate = 1234}), "incohérent"},
        {"data before format", fileOf({.dataFirst = true}), "avant son format"},
        {"data size beyond the file", fileOf({.dataSize = 100000}), "tronqué"},
        {"data cut", fileOf({.cut = 200}), "tronqué"},
        {"chunk beyond the file", fileOf({.before = "LIST" + le(5000, 4) + "abc"}), "tronqué"},
        {"no data chunk", fileOf({}).substr(0, 36), "pas de son"},
        {"no sound in data", fileOf({.data = ""}), "aucun son"},
        {"less than a frame", fileOf({.channels = 2, .data = "ab"}), "aucun son"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.file);
        WavReader reader(in);
        EXPECT_NE(reader.error().find(c.reason), std::string::npos)
            << c.name << ": " << reader.error();
        // There is room for 16 samples, so a count of 0 comes from the refusal and not from a full
        // buffer.
        std::vector<float> samples(16);
        EXPECT_EQ(reader.read(samples), 0u) << c.name;
    }
}

TEST(WavReader, ReadsTheCommonForms) {
    // 16-bit samples are signed and divided by 32768: 0x4000 is 16384, so 0.5, and 0xC000 is -0.5.
    // 8-bit ones are unsigned around 0x80: 0xC0 gives (192 - 128) / 128 = 0.5. Stereo is averaged:
    // (0.5 + 0.25) / 2 = 0.375. These values are exact in a float, so the vectors can be compared
    // with ==.
    const struct {
        const char* name;
        WavHeader header;
        std::vector<float> samples;
    } cases[] = {
        {"16-bit mono", {.data = le(0x4000, 2) + le(0xC000, 2)}, {0.5f, -0.5f}},
        {"8-bit mono", {.bits = 8, .data = "\x80\xC0\x40"}, {0.0f, 0.5f, -0.5f}},
        {"16-bit stereo averaged",
         {.channels = 2, .data = le(0x4000, 2) + le(0x2000, 2)},
         {0.375f}},
        {"8-bit stereo", {.channels = 2, .bits = 8, .data = "\xC0\x80"}, {0.25f}},
        {"extensible PCM", {.fmtSize = 40, .data = le(0x4000, 2)}, {0.5f}},
        {"odd chunk padded before data",
         {.data = le(0x4000, 2), .before = "LIST" + le(3, 4) + "abc" + std::string(1, '\0')},
         {0.5f}},
        {"size of a file written to a pipe",
         {.data = le(0x4000, 2), .dataSize = 0xFFFFFFFF},
         {0.5f}},
        {"half a frame at the end dropped", {.data = le(0x4000, 2) + "x"}, {0.5f}},
        {"44100 Hz", {.rate = 44100, .data = le(0x4000, 2)}, {0.5f}},
    };
    for (const auto& c : cases) {
        std::istringstream in(fileOf(c.header));
        WavReader reader(in);
        ASSERT_EQ(reader.error(), "") << c.name;
        std::vector<float> samples(16);
        // Shrinks the buffer to the count read, so that a missing or an extra sample fails the
        // comparison.
        samples.resize(reader.read(samples));
        EXPECT_EQ(samples, c.samples) << c.name;
        reader.rewind();
        std::vector<float> again(16);
        again.resize(reader.read(again));
        EXPECT_EQ(again, c.samples) << c.name << ", read again";
    }
}

TEST(Ecouter, GivesTheReasonOfABadFile) {
    std::istringstream in(fileOf({.tag = 3, .bits = 32}));
    const EcouteResult result = Ecouter(test::builtTables(), in);
    EXPECT_FALSE(result.ecoute);
    EXPECT_NE(result.error.find("PCM"), std::string::npos) << result.error;
}

} // namespace
} // namespace talvirance
