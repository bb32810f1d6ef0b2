#include "cli/arguments.h"

#include <optional>
#include <utility>
#include <vector>

namespace talvirance::cli {
namespace {

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

std::string quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

// What one command accepts after its name: switches, at most one option with a value, and
// the number of plain values it needs.
struct Grammar {
    std::string_view command;
    std::vector<std::pair<std::string_view, bool*>> switches;
    std::string_view valueOption = {};
    std::string* value = nullptr;
    std::vector<std::string>* positionals = nullptr;
    std::size_t positionalCount = 0;
};

bool* findSwitch(const Grammar& grammar, std::string_view arg) {
    for (const auto& [name, target] : grammar.switches)
        if (name == arg)
            return target;
    return nullptr;
}

// Fills the targets of `grammar` from `args`. Gives help or a usage error when parsing must
// stop there, nothing when the command is complete.
std::optional<ParseResult> parseOptions(const Grammar& grammar,
                                        std::span<const std::string_view> args) {
    bool valueSeen = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool looksLikeOption = !optionsEnded && arg.starts_with("--");
        if (!optionsEnded && isHelp(arg))
            return HelpCommand{};
        if (bool* target = looksLikeOption ? findSwitch(grammar, arg) : nullptr) {
            *target = true;
        } else if (looksLikeOption && !grammar.valueOption.empty() && arg == grammar.valueOption) {
            if (i + 1 == args.size())
                return UsageError{"l'option " + std::string(arg) + " attend une valeur"};
            *grammar.value = args[++i];
            valueSeen = true;
        } else if (looksLikeOption && !grammar.valueOption.empty() &&
                   arg.starts_with(std::string(grammar.valueOption) + "=")) {
            *grammar.value = arg.substr(grammar.valueOption.size() + 1);
            valueSeen = true;
        } else if (arg == "--" && !optionsEnded && grammar.positionals) {
            optionsEnded = true;
        } else if (looksLikeOption || (arg.starts_with("-") && !grammar.positionals)) {
            return UsageError{"option inconnue " + quoted(arg) + " pour la commande " +
                              std::string(grammar.command)};
        } else if (grammar.positionals && grammar.positionals->size() < grammar.positionalCount) {
            grammar.positionals->emplace_back(arg);
        } else {
            return UsageError{"argument inattendu " + quoted(arg) + " pour la commande " +
                              std::string(grammar.command)};
        }
    }
    if (!grammar.valueOption.empty() && !valueSeen)
        return UsageError{"la commande " + std::string(grammar.command) + " demande l'option " +
                          std::string(grammar.valueOption) + " TEXTE"};
    if (grammar.positionals && grammar.positionals->size() < grammar.positionalCount)
        return UsageError{"la commande " + std::string(grammar.command) +
                          " attend deux valeurs, DEPART et ARRIVEE"};
    return std::nullopt;
}

// Reads a coding command's switches, --rapport included, into `c`, whose code `grammar` fills.
ParseResult parseCoding(CodingCommand& c, Grammar grammar, std::span<const std::string_view> args) {
    grammar.switches.emplace_back("--rapport", &c.rapport);
    if (auto stop = parseOptions(grammar, args))
        return *stop;
    return c;
}

// Reads a decoding command's switches into `c`, whose look `grammar` fills, and --auto, which
// chooses the look itself and so leaves no look option to give.
template <class Decoding>
ParseResult parseDecoding(Decoding& c, Grammar grammar, std::span<const std::string_view> args) {
    const auto looks = grammar.switches;
    grammar.switches.emplace_back("--auto", &c.automatic);
    if (auto stop = parseOptions(grammar, args))
        return *stop;
    for (const auto& [option, on] : looks)
        if (c.automatic && *on)
            return UsageError{
                "l'option --auto choisit l'apparence elle-même : elle ne va pas avec " +
                std::string(option)};
    return DecodingCommand(c);
}

ParseResult parseCommand(std::string_view name, std::span<const std::string_view> rest) {
    if (name == "morse") {
        CodingCommand c{MorseOptions{}};
        auto& o = std::get<MorseOptions>(c.code);
        return parseCoding(
            c, {name, {{"--intervertir", &o.OptTiTa}, {"--binaire", &o.OptAppBinaire}}}, rest);
    }
    if (name == "decalage") {
        CodingCommand c{DecalageOptions{}};
        auto& o = std::get<DecalageOptions>(c.code);
        return parseCoding(c, {name, {{"--nombres", &o.OptConvNombres}}, "--decalage", &o.TxtDecal},
                           rest);
    }
    if (name == "inverse") {
        CodingCommand c{InversOptions{}};
        auto& o = std::get<InversOptions>(c.code);
        return parseCoding(c, {name, {{"--chiffres", &o.OptInversChiffres}}}, rest);
    }
    if (name == "renverse") {
        CodingCommand c{RenversOptions{}};
        return parseCoding(c, {name, {}}, rest);
    }
    if (name == "binaire") {
        CodingCommand c{BinaireOptions{}};
        auto& o = std::get<BinaireOptions>(c.code);
        return parseCoding(
            c, {name, {{"--intervertir", &o.OptZeroUn}, {"--morse", &o.OptAppMorse}}}, rest);
    }
    if (name == "cle") {
        bool decodage = false;
        std::vector<std::string> sides;
        Grammar g{name, {{"--decodage", &decodage}}, {}, nullptr, &sides, 2};
        if (auto stop = parseOptions(g, rest))
            return *stop;
        return CleCommand{sides[0], sides[1], decodage ? Direction::Decodage : Direction::Codage};
    }
    if (name == "demorse") {
        DemorseCommand c;
        return parseDecoding(
            c, {name, {{"--intervertir", &c.look.OptTiTa}, {"--binaire", &c.look.OptAppBinaire}}},
            rest);
    }
    if (name == "debinaire") {
        DebinaireCommand c;
        return parseDecoding(
            c, {name, {{"--intervertir", &c.look.OptZeroUn}, {"--morse", &c.look.OptAppMorse}}},
            rest);
    }
    if (name == "trouver-cle") {
        TrouverCleCommand c;
        if (auto stop = parseOptions(Grammar{name, {{"--nombres", &c.nombres}}}, rest))
            return *stop;
        return c;
    }
    return UsageError{"commande inconnue " + quoted(name)};
}

} // namespace

ParseResult parseArguments(std::span<const std::string_view> args) {
    if (args.empty() || isHelp(args.front()))
        return HelpCommand{};
    return parseCommand(args.front(), args.subspan(1));
}

} // namespace talvirance::cli
