/*
 * Turns the arguments into a Command or a UsageError. parseArguments chooses by the first word: it
 * answers help and version itself and passes the remaining arguments to the parser that the
 * command table gives. A parser creates its command with default values, then a Grammar whose
 * pointers aim at the fields of that command, and parseOptions writes through them. The command
 * must therefore stay in place until parseOptions returns, and is copied into the result only
 * afterwards. When parseOptions returns a value, that value is already the final result and is
 * passed on unchanged.
 */
#include "cli/arguments.h"

#include "cli/commands.h"
#include "cli/grammar.h"
#include "cli/parsers.h"

#include <string>
#include <vector>

namespace talvirance::cli {
namespace {

// Reads a coding command's switches, --rapport included, into `c`, whose code `grammar` fills.
ParseResult parseCoding(CodingCommand& c, Grammar grammar, std::span<const std::string_view> args) {
    // `c` has to be a reference: the grammar points into the caller's object, and a copy taken
    // here would be returned with its defaults.
    grammar.switches.emplace_back("--rapport", &c.rapport);
    if (auto stop = parseOptions(grammar, args))
        return *stop;
    return c;
}

// Reads a decoding command's switches into `c`, whose look `grammar` fills, and --auto, which
// chooses the look itself and so leaves no look option to give.
template <class Decoding>
ParseResult parseDecoding(Decoding& c, Grammar grammar, std::span<const std::string_view> args) {
    // Copied before --auto is added, so that the check below covers only the look options and
    // --auto does not conflict with itself.
    const auto looks = grammar.switches;
    grammar.switches.emplace_back("--auto", &c.automatic);
    if (auto stop = parseOptions(grammar, args))
        return *stop;
    // Checked once everything is read, so the order on the command line does not matter:
    // "--binaire --auto" is refused like "--auto --binaire". With several look options, the error
    // names the first in the grammar's order.
    for (const auto& [option, on] : looks)
        if (c.automatic && *on)
            return UsageError{
                "l'option --auto choisit l'apparence elle-même : elle ne va pas avec " +
                    std::string(option),
                std::string(grammar.command)};
    return DecodingCommand(c);
}

// Replaces the switches of `grammar` rather than adding to them, so it must run before parseCoding
// or parseDecoding appends --rapport or --auto.
Grammar withSwitches(Grammar grammar, std::vector<std::pair<std::string_view, bool*>> switches) {
    grammar.switches = std::move(switches);
    return grammar;
}

} // namespace

// `o` refers to the options inside `c.code`, so `c.code` must keep holding MorseOptions while the
// arguments are read. --international belongs to the command, not to those options.
ParseResult parseMorse(std::span<const std::string_view> args) {
    CodingCommand c{MorseOptions{}, false, {}};
    auto& o = std::get<MorseOptions>(c.code);
    return parseCoding(
        c,
        withSwitches(readingFiles("morse", c.files), {{"--intervertir", &o.OptTiTa},
                                                      {"--binaire", &o.OptAppBinaire},
                                                      {"--international", &c.international}}),
        args);
}

ParseResult parseDecalage(std::span<const std::string_view> args) {
    CodingCommand c{DecalageOptions{}, false, {}};
    auto& o = std::get<DecalageOptions>(c.code);
    Grammar grammar =
        withSwitches(readingFiles("decalage", c.files), {{"--nombres", &o.OptConvNombres}});
    // Unlike the switches, --decalage takes a value, which goes through `value` into the options
    // held by `c`.
    grammar.valueOption = "--decalage";
    grammar.value = &o.TxtDecal;
    return parseCoding(c, grammar, args);
}

ParseResult parseInverse(std::span<const std::string_view> args) {
    CodingCommand c{InversOptions{}, false, {}};
    auto& o = std::get<InversOptions>(c.code);
    return parseCoding(
        c, withSwitches(readingFiles("inverse", c.files), {{"--chiffres", &o.OptInversChiffres}}),
        args);
}

// This code has no options of its own; --rapport still comes from parseCoding.
ParseResult parseRenverse(std::span<const std::string_view> args) {
    CodingCommand c{RenversOptions{}, false, {}};
    return parseCoding(c, readingFiles("renverse", c.files), args);
}

ParseResult parseBinaire(std::span<const std::string_view> args) {
    CodingCommand c{BinaireOptions{}, false, {}};
    auto& o = std::get<BinaireOptions>(c.code);
    return parseCoding(
        c,
        withSwitches(readingFiles("binaire", c.files), {{"--intervertir", &o.OptZeroUn},
                                                        {"--morse", &o.OptAppMorse},
                                                        {"--international", &c.international}}),
        args);
}

// Every switch listed here is refused together with --auto, because parseDecoding takes the whole
// list for look options. A switch of another kind cannot simply be added to it.
ParseResult parseDemorse(std::span<const std::string_view> args) {
    DemorseCommand c;
    return parseDecoding(
        c,
        withSwitches(readingFiles("demorse", c.files),
                     {{"--intervertir", &c.look.OptTiTa}, {"--binaire", &c.look.OptAppBinaire}}),
        args);
}

ParseResult parseDebinaire(std::span<const std::string_view> args) {
    DebinaireCommand c;
    return parseDecoding(
        c,
        withSwitches(readingFiles("debinaire", c.files),
                     {{"--intervertir", &c.look.OptZeroUn}, {"--morse", &c.look.OptAppMorse}}),
        args);
}

ParseResult parseCle(std::span<const std::string_view> args) {
    // Read into a local first, because the command holds a Direction and a switch can only set a
    // bool.
    bool decodage = false;
    std::vector<std::string> sides;
    Grammar grammar;
    grammar.command = "cle";
    grammar.switches = {{"--decodage", &decodage}};
    grammar.values = &sides;
    // Exactly two values are required, which is what allows `sides[0]` and `sides[1]` to be read
    // below without a test.
    grammar.minValues = grammar.maxValues = 2;
    grammar.missingValues = "deux valeurs, DEPART et ARRIVEE";
    grammar.dashedValues = true;
    if (auto stop = parseOptions(grammar, args))
        return *stop;
    return CleCommand{sides[0], sides[1], decodage ? Direction::Decodage : Direction::Codage};
}

// Calls parseOptions directly, so this command has neither --rapport nor --auto.
ParseResult parseTrouverCle(std::span<const std::string_view> args) {
    TrouverCleCommand c;
    if (auto stop = parseOptions(
            withSwitches(readingFiles("trouver-cle", c.files), {{"--nombres", &c.nombres}}), args))
        return *stop;
    return c;
}

// Names must match exactly, in lower case: "Parc" gives nullopt, and the caller decides what to
// report.
std::optional<PictureCode> pictureCodeNamed(std::string_view name) {
    if (name == "parc")
        return PictureCode::Parc;
    if (name == "semaphore")
        return PictureCode::Semaphore;
    if (name == "braille")
        return PictureCode::Braille;
    return std::nullopt;
}

ParseResult parseArguments(std::span<const std::string_view> args) {
    if (args.empty())
        return UsageError{};
    const std::string_view name = args.front();
    const auto rest = args.subspan(1);
    if (name == "--help" || name == "-h")
        return HelpCommand{};
    if (name == "--version" || name == "-V")
        return VersionCommand{};
    if (name == "help") {
        if (rest.empty())
            return HelpCommand{};
        // Tested before the topic is looked up, so "help morse cle" complains about "cle", and an
        // extra argument is reported even when the topic is unknown.
        if (rest.size() > 1)
            return UsageError{"argument inattendu " + quoted(rest[1]) + " pour la commande help"};
        if (!findCommand(rest.front()))
            return UsageError{"commande inconnue " + quoted(rest.front())};
        return HelpCommand{std::string(rest.front())};
    }
    // Reached only by words not handled above, so a table entry named "help" would never have its
    // parser called from here.
    if (const CommandInfo* command = findCommand(name))
        return command->parse(rest);
    return UsageError{"commande inconnue " + quoted(name)};
}

} // namespace talvirance::cli
