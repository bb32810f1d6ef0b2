// Feeds arbitrary bytes to the input path of talvirance-cli and aborts where it parts from the
// message taken whole: each vector form of the UTF-8 check against the plain walk (the same
// verdict, and the same first bad byte for the whole check), the coding of a message handed
// over in blocks and coded in pieces, with its loss report, the reversal of a text from its end
// in pieces, the reading back of a Morse or binary code in pieces, with its look given or with
// --auto, and the reading of a message from one file or joined from two, whole or streamed.
// The fuzzing build reads and checks files in blocks of a few bytes (cli/stream/blocksizes.h), so
// that short inputs cross their edges.
//
// Input: one byte choosing the code (its value modulo 5, as the window numbers them), its two
// options and whether the message is in one file or two (the next bits), one byte of shift
// (less 128), one byte of piece size and one of block size (each 1 to 16 bytes), one byte
// placing the end of the first file (modulo the message's size plus one); the rest of the
// input is the message.

#include "cli/decoding.h"
#include "cli/exitcodes.h"
#include "cli/stream/autolook.h"
#include "cli/stream/message.h"
#include "cli/stream/messagecoder.h"
#include "cli/stream/messagedecoder.h"
#include "cli/stream/reversal.h"
#include "engine/coding/pipelines.h"
#include "engine/report/lossreport.h"
#include "engine/text/utf8check.h"
#include "engine/text/utf8simd_p.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace talvirance;
using namespace talvirance::cli;
using talvirance::fuzz::Input;
using talvirance::fuzz::require;

namespace {

// What the message gives taken whole: its first bad byte, and the code of what comes before
// it (of all of it when there is none), or the code's refusal of that; the text of its loss
// report when it is well-formed.
struct Whole {
    std::optional<std::size_t> invalidAt;
    std::optional<Refusal> refusal;
    std::string code;
    std::string report;
};

// What a message gave coded in pieces: what was written, why it stopped, and the report
// gathered from the pieces.
struct Streamed {
    std::string code;
    std::optional<std::size_t> invalidAt;
    std::optional<std::string> refusal;
    LossReport report;
};

void requireCodedAsWhole(const Streamed& streamed, const Whole& whole) {
    if (streamed.refusal)
        require(whole.refusal && *streamed.refusal == whole.refusal->message,
                "a piece is refused as the whole is");
    else if (streamed.invalidAt)
        require(streamed.invalidAt == whole.invalidAt, "pieces stop at the first bad byte");
    else
        require(!whole.invalidAt && !whole.refusal && streamed.code == whole.code &&
                    lossReportText(streamed.report) == whole.report,
                "the codes and reports of the pieces join into those of the whole");
    if (!whole.refusal)
        require(whole.code.starts_with(streamed.code),
                "what is written before a stop starts the whole code");
}

Streamed codeInBlocks(const CodeTables& tables, const CodeOptions& code, std::string_view message,
                      std::size_t pieceSize, std::size_t blockSize) {
    Streamed streamed;
    const Sink sink = [&streamed](std::string_view piece) {
        streamed.code.append(piece);
    };
    MessageCoder coder(tables, code, sink, pieceSize);
    coder.reportInto(streamed.report);
    std::optional<CodingStop> stop;
    for (std::size_t at = 0; at < message.size() && !stop; at += blockSize)
        stop = coder.add(message.substr(at, blockSize));
    if (!stop)
        stop = coder.finish();
    if (stop) {
        if (const auto* invalid = std::get_if<InvalidByte>(&*stop))
            streamed.invalidAt = invalid->offset;
        else
            streamed.refusal = std::get<Refusal>(*stop).message;
    }
    return streamed;
}

// The files of a message in a folder of their own, removed when the run ends (not when it
// crashes).
class MessageFiles {
public:
    MessageFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_input.XXXXXX");
        require(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
        folder_ = pattern;
    }
    ~MessageFiles() { std::filesystem::remove_all(folder_); }

    // The names of the files that hold `message`, the first ending at `split`, the second (if
    // `split` is not its end) holding the rest.
    std::vector<std::string> write(std::string_view message, std::size_t split, bool two) {
        std::vector<std::string> names = {(folder_ / "un").string()};
        std::ofstream(names[0], std::ios::binary) << message.substr(0, split);
        if (two) {
            names.push_back((folder_ / "deux").string());
            std::ofstream(names[1], std::ios::binary) << message.substr(split);
        }
        return names;
    }

private:
    std::filesystem::path folder_;
};

// The error of the byte at `offset` of a message whose first file ends at `split`: it names
// the file and the place in it.
std::string notUtf8(const std::vector<std::string>& names, std::size_t split, std::size_t offset) {
    const bool inFirst = offset < split;
    return "« " + names[inFirst ? 0 : 1] +
           " » n'est pas du texte UTF-8 valide : octet invalide à la position " +
           std::to_string(offset - (inFirst ? 0 : split)) + " (la première position est 0)";
}

void checkReading(const std::vector<std::string>& names, std::string_view message,
                  const std::string& notUtf8) {
    const std::variant<Message, MessageError> read = readMessage(names);
    if (const auto* error = std::get_if<MessageError>(&read))
        require(!notUtf8.empty() && error->message == notUtf8 && error->exitCode == kMisused,
                "reading whole stops at the first bad byte, in its file");
    else
        require(notUtf8.empty() && std::get<Message>(read).input.text() == message,
                "reading whole joins the files");
}

// The files streamed to a coder, as the message coded in pieces from memory.
void checkStreaming(const CodeTables& tables, const CodeOptions& code,
                    const std::vector<std::string>& names, std::size_t pieceSize,
                    const std::string& notUtf8, const Whole& whole) {
    Streamed streamed;
    const Sink sink = [&streamed](std::string_view piece) {
        streamed.code.append(piece);
    };
    MessageCoder coder(tables, code, sink, pieceSize);
    coder.reportInto(streamed.report);
    if (const std::optional<MessageError> stopped = streamMessage(names, coder)) {
        if (stopped->exitCode == kRefused) {
            streamed.refusal = stopped->message;
        } else {
            require(stopped->message == notUtf8 && stopped->exitCode == kMisused,
                    "streaming stops at the first bad byte, in its file");
            streamed.invalidAt = whole.invalidAt;
        }
    }
    requireCodedAsWhole(streamed, whole);
}

// A well-formed text reversed from its end in pieces: the reversed whole, every part let go
// once it is written, from the end to the start.
void checkReversal(std::string_view message, std::size_t pieceSize, const Whole& whole) {
    std::string reversed;
    std::size_t letGoFrom = message.size();
    bool inOrder = true;
    writeReversed(
        message, [&reversed](std::string_view piece) { reversed.append(piece); },
        [&](std::size_t from, std::size_t to) {
            inOrder = inOrder && from < to && to == letGoFrom;
            letGoFrom = from;
        },
        pieceSize);
    require(reversed == whole.code, "reversed in pieces from its end, the text is reversed whole");
    require(inOrder && letGoFrom == 0, "every part of the text is let go once, from its end");
}

// The text and notes of a code read with `command`, as the tool writes them.
std::string readingOf(const DecodeResult& result, std::string_view text) {
    return std::string(text) + "\n--\n" + decodingNotes({result, {}});
}

std::string readWhole(const CodeTables& tables, const DecodingCommand& command,
                      std::string_view code) {
    DecodeResult result = decodeMessage(tables, command, code).decoded;
    const std::string text = std::move(result.text);
    return readingOf(result, text);
}

// The message read back as a code with the look given, handed over in blocks and from its
// files: the whole reading; before a bad byte, what is written starts the reading of what
// precedes it.
void checkDecoding(const CodeTables& tables, const DecodingCommand& command,
                   std::string_view message, const std::vector<std::string>& names,
                   std::size_t pieceSize, std::size_t blockSize,
                   const std::optional<std::size_t>& walked, const std::string& notUtf8) {
    const std::string valid =
        readWhole(tables, command, message.substr(0, walked.value_or(message.size())));
    std::string text;
    const Sink sink = [&text](std::string_view piece) {
        text.append(piece);
    };
    {
        MessageDecoder decoder(tables, command, sink, pieceSize);
        std::optional<CodingStop> stop;
        for (std::size_t at = 0; at < message.size() && !stop; at += blockSize)
            stop = decoder.add(message.substr(at, blockSize));
        if (!stop)
            stop = decoder.finish();
        if (stop)
            require(walked && std::get<InvalidByte>(*stop).offset == *walked &&
                        valid.starts_with(text),
                    "a code read in pieces stops at the first bad byte, after a start of its text");
        else
            require(!walked && readingOf(decoder.result(), text) == valid,
                    "a code read in pieces reads as the whole");
    }
    text.clear();
    MessageDecoder decoder(tables, command, sink, pieceSize);
    if (const std::optional<MessageError> stopped = streamMessage(names, decoder))
        require(stopped->message == notUtf8 && stopped->exitCode == kMisused &&
                    valid.starts_with(text),
                "a code streamed from its files stops at the first bad byte, in its file");
    else
        require(!walked && readingOf(decoder.result(), text) == valid,
                "a code streamed from its files reads as the whole");
}

// The message read with --auto, counted in pieces as the tool counts it (mapped from one file,
// streamed from two): the text and notes of the code read whole, or the error of its first bad
// byte and no text.
void checkAutomaticReading(const CodeTables& tables, const DecodingCommand& command,
                           const std::vector<std::string>& names, std::string_view message,
                           const std::string& notUtf8) {
    std::string text;
    const Sink sink = [&text](std::string_view piece) {
        text.append(piece);
    };
    const std::variant<Decoding, MessageError> decoded =
        decodeWithChosenLook(tables, command, names, sink);
    if (const auto* error = std::get_if<MessageError>(&decoded)) {
        require(!notUtf8.empty() && error->message == notUtf8 && text.empty(),
                "--auto stops at the first bad byte, in its file, before writing");
        return;
    }
    const Decoding whole = decodeMessage(tables, command, message);
    require(notUtf8.empty() && text == whole.decoded.text &&
                decodingNotes(std::get<Decoding>(decoded)) == decodingNotes(whole),
            "--auto reads as the code read whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CodeTables tables = CodeTables::built();
    static MessageFiles files;
    Input input(data, size);
    const std::uint8_t choice = input.byte();
    const bool first = (choice / 5) & 1;
    const bool second = (choice / 10) & 1;
    const bool twoFiles = (choice / 20) & 1;
    const std::string shift = std::to_string(int{input.byte()} - 128);
    const std::size_t pieceSize = 1 + input.byte() % 16;
    const std::size_t blockSize = 1 + input.byte() % 16;
    const std::uint8_t splitByte = input.byte();
    const std::string_view message = input.rest();

    const std::optional<std::size_t> walked = firstInvalidUtf8ByWalking(message);
    for (const Utf8Vectors vectors : {Utf8Vectors::Ssse3, Utf8Vectors::Avx2}) {
        const std::optional<bool> fast = fastUtf8VerdictBy(vectors, message);
        require(!fast || *fast == !walked, "each fast UTF-8 check gives the walk's verdict");
    }
    require(firstInvalidUtf8(message) == walked, "the first bad byte is where the walk finds it");

    const CodeOptions codes[] = {MorseOptions{first, second}, DecalageOptions{shift, first},
                                 InversOptions{first}, RenversOptions{},
                                 BinaireOptions{first, second}};
    const CodeOptions& code = codes[choice % 5];
    Whole whole;
    whole.invalidAt = walked;
    whole.refusal = Valider(tables, code, message.substr(0, walked.value_or(message.size())),
                            [&whole](std::string_view piece) { whole.code.append(piece); });

    const std::size_t split = twoFiles ? splitByte % (message.size() + 1) : message.size();
    const std::vector<std::string> names = files.write(message, split, twoFiles);
    const std::string notUtf8Error = walked ? notUtf8(names, split, *walked) : std::string();
    checkReading(names, message, notUtf8Error);
    if (choice % 5 == 0) {
        checkDecoding(tables, DemorseCommand{{first, second}, false, {}}, message, names, pieceSize,
                      blockSize, walked, notUtf8Error);
        checkAutomaticReading(tables, DemorseCommand{{}, true, {}}, names, message, notUtf8Error);
    }
    if (choice % 5 == 4) {
        checkDecoding(tables, DebinaireCommand{{first, second}, false, {}}, message, names,
                      pieceSize, blockSize, walked, notUtf8Error);
        checkAutomaticReading(tables, DebinaireCommand{{}, true, {}}, names, message, notUtf8Error);
    }
    // The tool reverses a text once it has read and checked the whole of it.
    if (std::holds_alternative<RenversOptions>(code)) {
        if (!walked)
            checkReversal(message, pieceSize, whole);
        return 0;
    }
    if (!walked)
        whole.report = lossReportText(reportLosses(tables, code, message));
    requireCodedAsWhole(codeInBlocks(tables, code, message, pieceSize, blockSize), whole);
    checkStreaming(tables, code, names, pieceSize, notUtf8Error, whole);
    return 0;
}
