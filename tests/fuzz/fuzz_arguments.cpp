// Feeds arbitrary command lines to the parser of talvirance-cli and aborts when it does what a
// command line never may make it do: crash, refuse without one of its French sentences, name a
// command that was not given, take a file or a key side that is not among the arguments as they
// were written, or quote an argument otherwise than shown safely: its control characters and
// bytes that are not UTF-8 escaped, so that an echoed value cannot drive the terminal, and cut
// after 200 characters.
//
// Input: the arguments that follow the program's name, each ended by a zero byte (as no
// argument can hold one); what follows the last zero is an argument too.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace talvirance::cli;
using talvirance::fuzz::require;

namespace {

std::vector<std::string_view> argumentsOf(std::string_view input) {
    std::vector<std::string_view> args;
    for (std::size_t end; (end = input.find('\0')) != std::string_view::npos;) {
        args.push_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    if (!input.empty())
        args.push_back(input);
    return args;
}

// Whether `value` is one of `args` as written, or what follows the "=" of one ("--titre=X").
bool isGiven(std::string_view value, const std::vector<std::string_view>& args) {
    return std::any_of(args.begin(), args.end(), [&](std::string_view arg) {
        const std::size_t equals = arg.find('=');
        return arg == value || (equals != arg.npos && arg.substr(equals + 1) == value);
    });
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`, 0 if none: the ranges
// of RFC 3629, which leave out overlong forms, surrogates and code points past U+10FFFF.
std::size_t sequenceLength(std::string_view bytes) {
    const auto at = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const auto in = [](unsigned byte, unsigned low, unsigned high) {
        return byte >= low && byte <= high;
    };
    const unsigned lead = at(0);
    if (lead < 0x80)
        return 1;
    if (in(lead, 0xC2, 0xDF))
        return in(at(1), 0x80, 0xBF) ? 2 : 0;
    if (in(lead, 0xE0, 0xEF)) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return in(at(1), low, high) && in(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(lead, 0xF0, 0xF4)) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return in(at(1), low, high) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// `arg` as a refusal shows it between its quotation marks: C0 controls and DEL as \t, \n, \r
// or \xHH, C1 controls (C2 80 to C2 9F) as \u00HH, a byte that starts no well-formed
// sequence as \xHH, the rest as it is; "…" in place of what follows the 200th character.
std::string shown(std::string_view arg) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t characters = 0; !arg.empty(); ++characters) {
        if (characters == 200)
            return out + "…";
        const std::size_t length = sequenceLength(arg);
        const auto byte = static_cast<unsigned char>(arg[0]);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            if (byte == '\t' || byte == '\n' || byte == '\r')
                out += byte == '\t' ? "\\t" : byte == '\n' ? "\\n" : "\\r";
            else
                out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
            arg.remove_prefix(1);
            continue;
        }
        const auto second = length == 2 ? static_cast<unsigned char>(arg[1]) : 0u;
        if (byte == 0xC2 && second < 0xA0)
            out += {'\\', 'u', '0', '0', kHex[second >> 4], kHex[second & 0xF]};
        else
            out.append(arg.substr(0, length));
        arg.remove_prefix(length);
    }
    return out;
}

// Whether `text` is UTF-8 without a control character: nothing in it speaks to a terminal.
bool harmless(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        const auto byte = static_cast<unsigned char>(text[0]);
        if (length == 0 || byte < 0x20 || byte == 0x7F ||
            (byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0))
            return false;
        text.remove_prefix(length);
    }
    return true;
}

// Whether `quote` shows one of `args`, or what follows the "=" of one.
bool showsGiven(std::string_view quote, const std::vector<std::string_view>& args) {
    return std::any_of(args.begin(), args.end(), [&](std::string_view arg) {
        const std::size_t equals = arg.find('=');
        return shown(arg) == quote ||
               (equals != arg.npos && shown(arg.substr(equals + 1)) == quote);
    });
}

void checkRefusal(const UsageError& error, const std::vector<std::string_view>& args) {
    require(error.message.empty() == args.empty(), "a refusal says what is wrong, if anything");
    if (args.empty())
        return;
    // What the tool writes after "talvirance-cli : ".
    constexpr std::string_view kOpenings[] = {
        "commande inconnue ", "option inconnue ", "argument inattendu ", "l'option ",
        "la commande ",       "le titre ",        "il manque ",          "--micro "};
    require(
        std::any_of(std::begin(kOpenings), std::end(kOpenings),
                    [&](std::string_view opening) { return error.message.starts_with(opening); }),
        "a refusal is one of the tool's French sentences");
    // "fiche" hands on the refusals of the coding command it is given.
    require(error.command.empty() || (findCommand(error.command) && isGiven(error.command, args)),
            "a refusal names a command given, or none");
    const std::size_t open = error.message.find("« ");
    if (open != std::string::npos) {
        const std::size_t from = open + std::string_view("« ").size();
        const std::size_t close = error.message.rfind(" »");
        require(close != std::string::npos && close >= from,
                "a refusal closes its quotation marks");
        const std::string_view quote = std::string_view(error.message).substr(from, close - from);
        require(harmless(quote), "a refusal quotes no control character and only UTF-8");
        require(showsGiven(quote, args), "a refusal quotes an argument as it shows it safely");
    }
}

// The files and key sides of `command`, each of which must be an argument as written.
std::vector<std::string_view> valuesOf(const Command& command) {
    struct Values {
        std::vector<std::string_view> operator()(const HelpCommand&) const { return {}; }
        std::vector<std::string_view> operator()(const VersionCommand&) const { return {}; }
        std::vector<std::string_view> operator()(const CleCommand& c) const {
            return {c.depart, c.arrivee};
        }
        std::vector<std::string_view> operator()(const CodingCommand& c) const {
            return {c.files.begin(), c.files.end()};
        }
        std::vector<std::string_view> operator()(const DecodingCommand& c) const {
            const Files& files =
                std::visit([](const auto& d) -> const Files& { return d.files; }, c);
            return {files.begin(), files.end()};
        }
        std::vector<std::string_view> operator()(const TrouverCleCommand& c) const {
            return {c.files.begin(), c.files.end()};
        }
        std::vector<std::string_view> operator()(const FicheCommand& c) const {
            std::vector<std::string_view> values = (*this)(c.coding);
            values.push_back(c.sheet.output);
            return values;
        }
        std::vector<std::string_view> operator()(const ParcoursCommand& c) const {
            return {c.etapes, c.sheet.output};
        }
        std::vector<std::string_view> operator()(const SonCommand& c) const {
            std::vector<std::string_view> values(c.files.begin(), c.files.end());
            if (!c.output.empty())
                values.push_back(c.output);
            return values;
        }
        std::vector<std::string_view> operator()(const EcouteCommand& c) const {
            if (c.micro)
                return {};
            return {c.file};
        }
        std::vector<std::string_view> operator()(const BrailleCommand& c) const {
            return {c.files.begin(), c.files.end()};
        }
        std::vector<std::string_view> operator()(const DebrailleCommand& c) const {
            return {c.files.begin(), c.files.end()};
        }
    };
    return std::visit(Values{}, command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> args =
        argumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
    const ParseResult parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        checkRefusal(*error, args);
        return 0;
    }
    const Command& command = std::get<Command>(parsed);
    if (const auto* help = std::get_if<HelpCommand>(&command))
        require(help->topic.empty() || findCommand(help->topic), "help is about a command");
    const std::vector<std::string_view> values = valuesOf(command);
    require(std::all_of(values.begin(), values.end(),
                        [&](std::string_view value) { return isGiven(value, args); }),
            "files and key sides are arguments as written");
    return 0;
}
