// Feeds arbitrary command lines to the parser of talvirance-cli and aborts when it does what a
// command line never may make it do: crash, refuse without one of its French sentences, name a
// command that was not given, or take a file, a key side or a quoted argument that is not
// among the arguments as they were written.
//
// Input: the arguments that follow the program's name, each ended by a zero byte (as no
// argument can hold one); what follows the last zero is an argument too.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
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

void checkRefusal(const UsageError& error, const std::vector<std::string_view>& args) {
    require(error.message.empty() == args.empty(), "a refusal says what is wrong, if anything");
    if (args.empty())
        return;
    // What the tool writes after "talvirance-cli : ".
    constexpr std::string_view kOpenings[] = {"commande inconnue ", "option inconnue ",
                                              "argument inattendu ", "l'option ", "la commande "};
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
        require(close != std::string::npos && close >= from &&
                    isGiven(std::string_view(error.message).substr(from, close - from), args),
                "a refusal quotes an argument as it was written");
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
        std::vector<std::string_view> operator()(const EcouteCommand& c) const { return {c.file}; }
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
