// A message coded block by block gives the same code and report as the message coded whole,
// and a code read back block by block the same text and notes, wherever the blocks end; a
// fault stops the output after the pieces before it.

#include "cli/decoding.h"
#include "cli/stream/blocksizes.h"
#include "cli/stream/fdsink.h"
#include "cli/stream/messagecoder.h"
#include "cli/stream/messagedecoder.h"
#include "cli/stream/reversal.h"
#include "engine/reading/decoding.h"
#include "engine/reading/groups.h"
#include "run_cli.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace talvirance::cli {
namespace {

const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

struct Streamed {
    std::string text;
    std::optional<CodingStop> stop;
    LossReport report;
};

// `message` handed over in blocks of `blockSize` bytes to a coder that codes pieces of
// `pieceSize` bytes.
Streamed codeInBlocks(const CodeOptions& code, std::string_view message, std::size_t pieceSize,
                      std::size_t blockSize) {
    Streamed streamed;
    const Sink sink = [&streamed](std::string_view piece) {
        streamed.text.append(piece);
    };
    MessageCoder coder(tables(), code, sink, pieceSize);
    coder.reportInto(streamed.report);
    for (std::size_t at = 0; at < message.size() && !streamed.stop; at += blockSize)
        streamed.stop = coder.add(message.substr(at, blockSize));
    if (!streamed.stop)
        streamed.stop = coder.finish();
    return streamed;
}

std::string codeWhole(const CodeOptions& code, std::string_view message) {
    std::string text;
    const auto refusal =
        Valider(tables(), code, message, [&text](std::string_view piece) { text.append(piece); });
    EXPECT_FALSE(refusal);
    return text;
}

// Each straddles many cuts: characters of two to four bytes, a letter and its combining
// mark (one or two), runs of spaces and backslashes to collapse, CR LF, spaces to trim at
// both ends, and a long stretch with no two letters side by side.
const std::vector<std::string> kMessages = {
    "  Élève à l'école, ça va ? Œuvre ŒUF  ",
    "Ae\xCC\x81te\xCC\x81 cafe\xCC\x81\xCC\x88 E\xCD\x81T Noe\xCC\x88l",
    // Letters that compose into characters without an entry, before runs of separators.
    "Dz\u030c. . Asz\u030c! ! By\u0308? ? Zs\u030c\u0301 . Yy\u0308\\\\ Ez\u030c",
    "ab\\\\\\\\\\\\cd \\\\ ef\\gh    ij\\\\\\\\",
    "Ligne un\r\nLigne deux\r\n\r\nfin\r\n",
    "ab😀cd€ef✓gh\tij",
    "ab🇫🇷cd👩\u200d👧ef\n\rgh",
    "a é b è c ! d ? e ; f \\ g . h , i ' j",
    "",
    "   ",
};

TEST(Streaming, GivesTheWholeCodeWhereverTheBlocksEnd) {
    const std::vector<CodeOptions> codes = {
        MorseOptions{},
        MorseOptions{true, true},
        DecalageOptions{"3", false},
        DecalageOptions{"-4", true},
        InversOptions{true},
        BinaireOptions{},
        BinaireOptions{true, true},
    };
    for (const CodeOptions& code : codes)
        for (const std::string& message : kMessages) {
            const std::string whole = codeWhole(code, message);
            const std::string report = lossReportText(reportLosses(tables(), code, message));
            for (std::size_t piece : {1, 2, 3, 5, 8})
                for (std::size_t block : {1, 2, 7, 64}) {
                    const Streamed streamed = codeInBlocks(code, message, piece, block);
                    EXPECT_FALSE(streamed.stop);
                    EXPECT_EQ(streamed.text, whole)
                        << "code " << code.index() << ", message « " << message << " », pieces "
                        << piece << ", blocks " << block;
                    EXPECT_EQ(lossReportText(streamed.report), report);
                }
        }
}

// The tool gives the code of the whole with 1, 2 or 4 cores, whose parts are cut in other
// places: the parts of a piece end about every megabyte, where the only cuts are before
// letters that compose with a mark into characters without an entry, or a little earlier.
TEST(Streaming, ToolCodesAsTheWholeWhateverTheNumberOfCores) {
    std::string message;
    for (int i = 0; message.size() < (10 << 20); ++i) {
        message += "ab. Dz\u030c. . Sy\u0308! ! ";
        for (int j = 0; j < 1000 + i % 7; ++j)
            message += "a.";
    }
    for (const CodeOptions& code : {CodeOptions{MorseOptions{}}, CodeOptions{BinaireOptions{}},
                                    CodeOptions{DecalageOptions{"0", true}}}) {
        const std::string whole = codeWhole(code, message);
        const std::vector<std::string> args =
            std::holds_alternative<MorseOptions>(code) ? std::vector<std::string>{"morse"}
            : std::holds_alternative<BinaireOptions>(code)
                ? std::vector<std::string>{"binaire"}
                : std::vector<std::string>{"decalage", "--decalage", "0", "--nombres"};
        for (const char* cores : {"1", "2", "4"}) {
            const clitest::EnvironmentVariable threads("TALVIRANCE_THREADS", cores);
            const clitest::Outcome coded = clitest::runCli(args, message);
            EXPECT_EQ(coded.exitCode, 0) << coded.err;
            EXPECT_TRUE(coded.out == whole)
                << args.front() << " on " << cores << " cores differs from byte "
                << std::ranges::mismatch(coded.out, whole).in1 - coded.out.begin();
        }
    }
}

// Pieces of a megabyte and more are coded in parts at once, one per core (two halves for a
// piece of 1.5 MiB, rounds of parts for one of 5 MiB), once two pieces of the message have
// come, and their reports counted beside them: the same code and report as the whole, and a
// refused piece writes nothing of itself, the first of a message included.
TEST(Streaming, LargePiecesCodeAndReportAsTheWhole) {
    const auto repeated = [](std::size_t size) {
        std::string text;
        for (std::size_t i = 0; text.size() < size; ++i)
            text += kMessages[i % kMessages.size()];
        return text;
    };
    const std::string message = repeated(11 << 20);
    constexpr std::size_t kPiece = 3 << 19;
    for (const CodeOptions& code :
         {CodeOptions{MorseOptions{}}, CodeOptions{DecalageOptions{"-4", true}},
          CodeOptions{InversOptions{}}}) {
        const std::string whole = codeWhole(code, message);
        const std::string report = lossReportText(reportLosses(tables(), code, message));
        for (const std::size_t piece : {kPiece, std::size_t{5} << 20}) {
            const Streamed streamed = codeInBlocks(code, message, piece, 1 << 16);
            EXPECT_FALSE(streamed.stop);
            EXPECT_TRUE(streamed.text == whole) << "pieces of " << piece << " bytes";
            EXPECT_EQ(lossReportText(streamed.report), report);
        }
    }
    const CodeOptions binary = BinaireOptions{};
    const Streamed refused = codeInBlocks(binary, message + " 7", kPiece, 1 << 16);
    ASSERT_TRUE(refused.stop);
    EXPECT_EQ(std::get<Refusal>(*refused.stop).message,
              "Le message à coder comporte des caractères numériques !!");
    EXPECT_FALSE(refused.text.empty());
    EXPECT_TRUE(codeWhole(binary, message).starts_with(refused.text));
    const Streamed whole = codeInBlocks(binary, repeated(5 << 18) + " 7", kPiece, 1 << 16);
    ASSERT_TRUE(whole.stop);
    EXPECT_TRUE(std::holds_alternative<Refusal>(*whole.stop));
    EXPECT_EQ(whole.text, "");
}

// Reversed from the end in pieces: the reversed whole, each part of the message let go once,
// from the last to the first.
TEST(Streaming, ReversesFromTheEndWhereverThePiecesEnd) {
    for (const std::string& message : kMessages)
        for (std::size_t piece : {1, 2, 3, 5, 8, 1000}) {
            std::string text;
            std::size_t done = message.size();
            writeReversed(
                message, [&text](std::string_view part) { text.append(part); },
                [&done](std::size_t from, std::size_t to) {
                    EXPECT_EQ(to, done);
                    EXPECT_LT(from, to);
                    done = from;
                },
                piece);
            EXPECT_EQ(done, 0u);
            EXPECT_EQ(text, ValiderRenvers(message).text)
                << "message « " << message << " », pieces " << piece;
        }
}

TEST(Streaming, StopsAtAnInvalidByteAfterTheCodeOfAPrefix) {
    const std::string valid = "Bonjour les Castors, rendez-vous au camp ";
    const std::string message = valid + "demain\xC3(soir";
    const CodeOptions code = InversOptions{};
    for (std::size_t piece : {1, 4, 16}) {
        const Streamed streamed = codeInBlocks(code, message, piece, 3);
        ASSERT_TRUE(streamed.stop);
        ASSERT_TRUE(std::holds_alternative<InvalidByte>(*streamed.stop));
        EXPECT_EQ(std::get<InvalidByte>(*streamed.stop).offset, valid.size() + 6);
        // What is written is the code of a prefix of what comes before the bad byte.
        EXPECT_EQ(codeWhole(code, valid + "demain").substr(0, streamed.text.size()), streamed.text);
        EXPECT_LE(streamed.text.size(), valid.size() + 6);
    }
    // A message no larger than a piece is checked whole: nothing is written.
    EXPECT_EQ(codeInBlocks(code, message, message.size(), 5).text, "");
}

TEST(Streaming, BinaryRefusesADigitAfterTheCodeOfAPrefix) {
    const std::string message = "Rendez vous au camp de base, tente 7";
    const CodeOptions code = BinaireOptions{};
    const Streamed streamed = codeInBlocks(code, message, 4, 4);
    ASSERT_TRUE(streamed.stop);
    EXPECT_EQ(std::get<Refusal>(*streamed.stop).message,
              "Le message à coder comporte des caractères numériques !!");
    EXPECT_FALSE(streamed.text.empty());
    EXPECT_EQ(codeWhole(code, "Rendez vous au camp de base, tente").substr(0, streamed.text.size()),
              streamed.text);
    EXPECT_EQ(codeInBlocks(code, message, message.size(), 4).text, "");
}

TEST(Streaming, RefusesABadShiftBeforeWritingAnything) {
    const Streamed streamed = codeInBlocks(DecalageOptions{"x", false}, "Salut les amis", 2, 2);
    ASSERT_TRUE(streamed.stop);
    EXPECT_EQ(std::get<Refusal>(*streamed.stop).message, "Décalage incorrect !!");
    EXPECT_EQ(streamed.text, "");
}

// `code` handed over in blocks of `blockSize` bytes to a decoder that reads pieces of
// `pieceSize` bytes: the text written and the notes, as the tool gives them.
std::string decodeInBlocks(const DecodingCommand& command, std::string_view code,
                           std::size_t pieceSize, std::size_t blockSize) {
    std::string text;
    const Sink sink = [&text](std::string_view piece) {
        text.append(piece);
    };
    MessageDecoder decoder(tables(), command, sink, pieceSize);
    for (std::size_t at = 0; at < code.size(); at += blockSize)
        EXPECT_FALSE(decoder.add(code.substr(at, blockSize)));
    EXPECT_FALSE(decoder.finish());
    return text + "\n--\n" + decodingNotes({decoder.result(), {}});
}

std::string decodeWhole(const DecodingCommand& command, std::string_view code) {
    const Decoding decoding = decodeMessage(tables(), command, code);
    return decoding.decoded.text + "\n--\n" + decodingNotes(decoding);
}

// The program's codes and those of other tools, laid out one letter per line (known only at
// the end) or with a word run far on, unknown groups of several bytes, the end signal with
// groups after it, runs that straddle the blocks.
TEST(Streaming, ReadsACodeBackAsTheWholeWhereverTheBlocksEnd) {
    const std::vector<std::pair<DecodingCommand, std::string>> cases = {
        {DemorseCommand{}, ValiderMorse(tables(), kMessages[0], {}).text},
        {DemorseCommand{{true, true}, false, {}},
         ValiderMorse(tables(), kMessages[3], {true, true}).text},
        {DebinaireCommand{}, ValiderBinaire(tables(), "Rendez vous, au camp.", {}).text},
        {DemorseCommand{}, ".-\n-...\n-.-.\n\n.-\n-..\n.\n\n-.-.\n"},
        {DemorseCommand{}, ".-\n-...\n-.-.\n.-\n-..\n. -.-.\n.-\n"},
        {DemorseCommand{}, ".- -... / -.-. ..--- x\xC3\xA9 ...-.- -.. ."},
        {DemorseCommand{}, "\\\\ .-\\\\\\\\-...\\\\\\...-.-\\\\\\\\"},
    };
    for (const auto& [command, code] : cases) {
        const std::string whole = decodeWhole(command, code);
        for (std::size_t piece : {1, 2, 3, 5, 8})
            for (std::size_t block : {1, 2, 7, 64})
                EXPECT_EQ(decodeInBlocks(command, code, piece, block), whole)
                    << "code « " << code << " », pieces " << piece << ", blocks " << block;
    }
}

// Large pieces of the program's codes are read in two halves at once, once two pieces of the
// code have come: the text, the unknown groups with their ranks and positions, and the end
// signal, in the second half of a piece, as the whole code gives them. Pieces of 2 MiB: the
// second and third are read in halves, from about 3 and 5 MiB.
TEST(Streaming, LargePiecesReadBackAsTheWhole) {
    const std::string words = ValiderMorse(tables(), "Rendez-vous au camp des Castors ", {}).text;
    std::string code;
    while (code.size() < (7 << 20))
        code += words;
    const auto insertAt = [](std::string& into, std::size_t at, std::string_view group) {
        into.insert(lastGroupStart(std::string_view(into).substr(0, at)), group);
    };
    insertAt(code, 7 << 19, "........\\");
    insertAt(code, 11 << 19, "........\\");
    for (const std::size_t signalAt :
         {std::size_t{0}, std::size_t{15} << 18, std::size_t{23} << 18}) {
        std::string withSignal = code;
        if (signalAt != 0)
            insertAt(withSignal, signalAt, "...-.-\\");
        EXPECT_EQ(decodeInBlocks(DemorseCommand{}, withSignal, 2 << 20, 1 << 20),
                  decodeWhole(DemorseCommand{}, withSignal))
            << "end signal at " << signalAt;
    }
}

// The tool's error for a bad byte at `pos` of standard input.
std::string badByteError(std::size_t pos) {
    return "talvirance-cli : l'entrée n'est pas du texte UTF-8 valide : octet invalide à la "
           "position " +
           std::to_string(pos) + " (la première position est 0)\n";
}

// What the tool gave for an input whose byte at `pos`, past a piece, is bad: exit 2, the error,
// and a start of `whole` written before it.
void expectStoppedAt(const clitest::Outcome& stopped, std::size_t pos, const std::string& whole) {
    EXPECT_EQ(stopped.exitCode, 2);
    EXPECT_EQ(stopped.err, badByteError(pos));
    EXPECT_FALSE(stopped.out.empty());
    EXPECT_EQ(whole.substr(0, stopped.out.size()), stopped.out);
}

// Past a piece, the text of the code before the fault is written, then the error; a code no
// larger than a piece gives no text.
TEST(Streaming, ToolStopsALargeCodeAtItsFirstBadByte) {
    const std::string words = ValiderMorse(tables(), "Rendez-vous au camp des Castors ", {}).text;
    std::string code;
    while (code.size() <= kStreamPieceSize + (2 << 20))
        code += words;
    const std::string text = decodeMessage(tables(), DemorseCommand{}, code).decoded.text;
    // Through a pipe, and from a file, which is mapped and cut in place.
    for (const clitest::Stdin how : {clitest::Stdin::Pipe, clitest::Stdin::File}) {
        expectStoppedAt(clitest::runCli({"demorse"}, code + "-.\xFF", how), code.size() + 2, text);
    }

    const clitest::Outcome small = clitest::runCli({"debinaire"}, "1\\10\\\xFF");
    EXPECT_EQ(small.exitCode, 2);
    EXPECT_EQ(small.out, "");
}

// A large code written one letter per line, as other tools do, its pieces looked at for
// layout separators on another core when it is read from a file: the text of the code read
// whole, each line break ending a letter.
TEST(Streaming, ToolReadsALargeCodeOfAnotherToolAsTheWhole) {
    std::string code;
    while (code.size() <= kStreamPieceSize + (2 << 20))
        code += ".-.\n.\n-.\n-..\n.\n--..\n\n...-\n---\n..-\n...\n\n.-\n..-\n\n";
    const std::string text = decodeMessage(tables(), DemorseCommand{}, code).decoded.text;
    ASSERT_TRUE(text.starts_with("RENDEZ VOUS AU "));
    for (const clitest::Stdin how : {clitest::Stdin::Pipe, clitest::Stdin::File}) {
        const clitest::Outcome read = clitest::runCli({"demorse"}, code, how);
        EXPECT_EQ(read.exitCode, 0);
        EXPECT_TRUE(read.out == text)
            << "the text differs, from byte "
            << std::ranges::mismatch(read.out, text).in1 - read.out.begin();
    }
}

// Past a piece, the tool itself: the code of the text before the fault is written, then the
// error names the source and the position of the bad byte in it.
TEST(Streaming, ToolStopsALargeMessageAtItsFirstBadByte) {
    std::string valid;
    while (valid.size() <= kStreamPieceSize + (2 << 20))
        valid += "Rendez-vous au camp des Castors ";
    // Nothing follows the bad byte, so that the tool reads its input to the end before it stops:
    // the pipe's writer would wait for it otherwise.
    const std::string message = valid + "ce soir\xFF";
    const std::string code = codeWhole(InversOptions{}, valid + "ce soir");

    // Through a pipe, and from a file, whose next piece is checked while one is coded.
    for (const clitest::Stdin how : {clitest::Stdin::Pipe, clitest::Stdin::File}) {
        expectStoppedAt(clitest::runCli({"inverse"}, message, how), valid.size() + 7, code);
    }

    // Joined after a file, the position is counted in standard input.
    const std::string first =
        testing::TempDir() + "talvirance-flux-" + std::to_string(std::random_device()()) + ".txt";
    std::ofstream(first, std::ios::binary) << "Salut ";
    const clitest::Outcome joined =
        clitest::runCli({"inverse", first, "-"}, message, clitest::Stdin::Pipe);
    std::filesystem::remove(first);
    EXPECT_EQ(joined.exitCode, 2);
    EXPECT_EQ(joined.err, "talvirance-cli : l'entrée standard n'est pas du texte UTF-8 valide : "
                          "octet invalide à la position " +
                              std::to_string(valid.size() + 7) + " (la première position est 0)\n");
    EXPECT_EQ(codeWhole(InversOptions{}, "Salut " + valid).substr(0, joined.out.size()),
              joined.out);
}

// A large message read whole is checked in parts at once, in two halves, or for --auto in the
// pieces it counts: the first bad byte of any is the one named, nothing is written, and a
// character across the middle is whole.
TEST(Streaming, ToolChecksALargeWholeMessageInParts) {
    std::string code;
    while (code.size() < (6 << 20))
        code += "-.-. .- -- .--. / ";
    const std::size_t middle = code.size() / 2;
    const auto withBytes = [&code](std::initializer_list<std::pair<std::size_t, std::string>> at) {
        std::string changed = code;
        for (const auto& [pos, bytes] : at)
            changed.replace(pos, bytes.size(), bytes);
        return changed;
    };
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"renverse"}, {"demorse", "--auto"}}) {
        for (const clitest::Stdin how : {clitest::Stdin::Pipe, clitest::Stdin::File}) {
            SCOPED_TRACE(command.front());
            const clitest::Outcome across =
                clitest::runCli(command, withBytes({{middle - 1, "\xE2\x82\xAC"}}), how);
            EXPECT_EQ(across.exitCode, 0) << across.err;
            const std::size_t late = middle + (1 << 20), early = middle - (1 << 20);
            const clitest::Outcome second =
                clitest::runCli(command, withBytes({{late, "\xFF"}}), how);
            EXPECT_EQ(second.exitCode, 2);
            EXPECT_EQ(second.err, badByteError(late));
            const clitest::Outcome both =
                clitest::runCli(command, withBytes({{early, "\xFF"}, {late, "\xFF"}}), how);
            EXPECT_EQ(both.err, badByteError(early));
            EXPECT_EQ(both.out, "");
        }
    }
}

// --auto reads a large code while it counts it, with the look of its start, and writes that
// text once the count has chosen the same look: here letters E alone, whose text outgrows
// what is held before the count is done. When the whole code chooses another look, none of
// that text is written: a start that reads as French with the signs exchanged (and plainly as
// other letters), then E or T alike, then three groups only the plain look knows. A start that
// settles the look is kept, by pipe and by file, as the window's reading keeps it.
TEST(Streaming, ToolChoosesTheLookOfALargeCodeOnTheWholeCode) {
    std::string letters;
    while (letters.size() <= (17 << 20))
        letters += ".\\";
    std::string exchangedStart;
    while (exchangedStart.size() <= kAutoScoredBytes)
        exchangedStart +=
            ValiderMorse(tables(), "Les amis sont partis sur le lai du bateau. ", {true, false})
                .text;
    // Its first kSureLookBytes read in the plain look alone settle the look (= is unknown
    // exchanged), though more groups only the exchanged look knows (+ exchanged) follow than it
    // had unknown.
    std::string settled;
    while (settled.size() <= kSureLookBytes)
        settled +=
            ValiderMorse(tables(), "Chez Victor, au chalet des Castors. ", {}).text + "-...-\\";
    const std::size_t exchangedUnknown = DecodeMorse(tables(), settled, {true, false}).unknownCount;
    for (std::size_t i = 0; i <= exchangedUnknown; ++i)
        settled += "-.-.-\\";
    // The same written with typographic signs: the start settles the look only counted as it
    // is read, rewritten, and the unknown groups are placed in the code as written.
    std::string typographic;
    for (const char c : settled)
        typographic += c == '.' ? "\u00B7" : c == '-' ? "\u2212" : std::string(1, c);
    for (const std::string& code :
         {letters, exchangedStart + letters + "....\\....\\....\\", settled, typographic}) {
        const Decoding whole = decodeMessage(tables(), DemorseCommand{{}, true, {}}, code);
        for (const clitest::Stdin how : {clitest::Stdin::Pipe, clitest::Stdin::File}) {
            const clitest::Outcome read = clitest::runCli({"demorse", "--auto"}, code, how);
            EXPECT_EQ(read.exitCode, 0) << read.err;
            EXPECT_TRUE(read.out == whole.decoded.text)
                << "the text differs, from byte "
                << std::ranges::mismatch(read.out, whole.decoded.text).in1 - read.out.begin();
            EXPECT_EQ(read.err, decodingNotes(whole));
        }
    }
}

// A file larger than a piece is reversed whole, and still checked whole before anything is
// written.
TEST(Streaming, ToolReversesALargeFile) {
    std::string message;
    while (message.size() <= 2 * kStreamPieceSize)
        message += "Rendez-vous au camp des Castors\r\nà l'aube, ";
    const std::string path = testing::TempDir() + "talvirance-renverse-" +
                             std::to_string(std::random_device()()) + ".txt";
    std::ofstream(path, std::ios::binary) << message;
    const clitest::Outcome reversed = clitest::runCli({"renverse", path}, "", clitest::Stdin::Pipe);
    EXPECT_EQ(reversed.exitCode, 0);
    EXPECT_TRUE(reversed.out == ValiderRenvers(message).text);

    std::ofstream(path, std::ios::binary | std::ios::app) << "fin\xFF";
    const clitest::Outcome refused = clitest::runCli({"renverse", path}, "", clitest::Stdin::Pipe);
    std::filesystem::remove(path);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("position " + std::to_string(message.size() + 3) + " "),
              std::string::npos);
    EXPECT_EQ(refused.out, "");
}

// Points the tool's temporary files at `folder` while it lives.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const char* folder)
        : tmpdir_("TMPDIR", folder)
        , tmp_("TMP", folder)
        , temp_("TEMP", folder) {}

private:
    clitest::EnvironmentVariable tmpdir_;
    clitest::EnvironmentVariable tmp_;
    clitest::EnvironmentVariable temp_;
};

// A message read whole through a pipe goes on in a temporary file once it outgrows what is
// held in memory, and stays in memory when no temporary file can be made: the same output
// either way. A code whose start settles its look is read on as it comes instead. Joined after
// a file, a bad byte is named in its own source.
TEST(Streaming, ToolHoldsALargePipedMessageInATemporaryFile) {
    std::string message;
    while (message.size() <= kHeldInMemory + (2 << 20))
        message += "Rendez-vous au camp des Castors\r\nà l'aube, ";
    // Every group of up to four signs is a letter in the plain and the exchanged look alike:
    // the start settles the look its French reading chooses.
    std::string code;
    while (code.size() <= kHeldInMemory + (2 << 20))
        code += ValiderMorse(tables(), "Rendez-vous au camp des Castors ", {true, false}).text;
    const std::string text =
        decodeMessage(tables(), DemorseCommand{{}, true, {}}, code).decoded.text;
    const std::string reversed = ValiderRenvers(message).text;
    // With an unknown group in every look near its start, nothing settles the look.
    std::string unsettled = code;
    unsettled.insert(lastGroupStart(std::string_view(unsettled).substr(0, 1 << 20)), "........\\");
    const std::string unsettledText =
        decodeMessage(tables(), DemorseCommand{{}, true, {}}, unsettled).decoded.text;
    for (const char* folder : {"", "/talvirance-no-such-folder"}) {
        SCOPED_TRACE(testing::Message() << "temporary folder « " << folder << " »");
        std::optional<TemporaryFolder> pointed;
        if (*folder != '\0')
            pointed.emplace(folder);
        const clitest::Outcome renverse =
            clitest::runCli({"renverse"}, message, clitest::Stdin::Pipe);
        EXPECT_EQ(renverse.exitCode, 0) << renverse.err;
        EXPECT_TRUE(renverse.out == reversed);
        const clitest::Outcome automatic =
            clitest::runCli({"demorse", "--auto"}, code, clitest::Stdin::Pipe);
        EXPECT_EQ(automatic.exitCode, 0) << automatic.err;
        EXPECT_TRUE(automatic.out == text);
        EXPECT_EQ(automatic.err, "Apparence choisie : demorse --intervertir\n");
        const clitest::Outcome held =
            clitest::runCli({"demorse", "--auto"}, unsettled, clitest::Stdin::Pipe);
        EXPECT_EQ(held.exitCode, 0);
        EXPECT_TRUE(held.out == unsettledText);
    }

    // Two sources whose second has a bad byte: named in its own source. The start of the first
    // settles the look, so the text of the pieces before the fault is written; the code that
    // does not settle it is held whole, and nothing is written.
    for (const std::string* first : {&code, &unsettled}) {
        const std::string path = testing::TempDir() + "talvirance-tampon-" +
                                 std::to_string(std::random_device()()) + ".txt";
        std::ofstream(path, std::ios::binary) << *first;
        const clitest::Outcome joined =
            clitest::runCli({"demorse", "--auto", path, "-"}, "-.-. \xFF", clitest::Stdin::Pipe);
        std::filesystem::remove(path);
        EXPECT_EQ(joined.exitCode, 2);
        EXPECT_EQ(joined.err,
                  "talvirance-cli : l'entrée standard n'est pas du texte UTF-8 valide : "
                  "octet invalide à la position 5 (la première position est 0)\n");
        if (first == &code) {
            EXPECT_FALSE(joined.out.empty());
            EXPECT_TRUE(text.starts_with(joined.out));
        } else {
            EXPECT_EQ(joined.out, "");
        }
    }
}

} // namespace
} // namespace talvirance::cli
