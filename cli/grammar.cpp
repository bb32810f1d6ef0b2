/*
 * Reads the arguments of a command as a Grammar describes them. The Grammar points to the caller's
 * variables, and parseOptions fills these in one pass, returning nothing when the command can go
 * on, or else the help, version or usage error that replaces it. Parsers with options of their own
 * test an argument with isValueOption, then fetch the value with optionValue.
 */
#include "cli/grammar.h"

namespace talvirance::cli {
namespace {

bool* findSwitch(const Grammar& grammar, std::string_view arg) {
    for (const auto& [name, target] : grammar.switches)
        if (name == arg)
            return target;
    return nullptr;
}

UsageError usageError(const Grammar& grammar, std::string message) {
    return {std::move(message), std::string(grammar.command)};
}

} // namespace

bool isValueOption(std::string_view arg, std::string_view option) {
    // For "--titre", both "--titre" and "--titre=Jeu" match, but "--titres" does not, its next
    // character not being "=".
    return arg == option ||
           (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=');
}

std::optional<std::string_view>
optionValue(std::string_view option, std::span<const std::string_view> args, std::size_t& i) {
    const std::string_view arg = args[i];
    // Relies on isValueOption having accepted args[i], since only the character after the name is
    // looked at. "--titre=" gives an empty value, not a missing one.
    if (arg.size() > option.size() && arg[option.size()] == '=')
        return arg.substr(option.size() + 1);
    if (i + 1 == args.size())
        return std::nullopt;
    return args[++i];
}

Grammar readingFiles(std::string_view command, Files& files) {
    Grammar grammar;
    grammar.command = command;
    // Only the address is kept, so `files` must outlive the Grammar.
    grammar.values = &files;
    grammar.maxValues = std::numeric_limits<std::size_t>::max();
    return grammar;
}

std::optional<ParseResult> parseOptions(const Grammar& grammar,
                                        std::span<const std::string_view> args) {
    bool valueSeen = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is a value, and so is everything after "--".
        const bool optionLike = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        const bool longOption = optionLike && arg.starts_with("--");
        // Arguments are judged in order, so help wins over mistakes after it but not over one
        // before it.
        if (optionLike && (arg == "--help" || arg == "-h"))
            return HelpCommand{std::string(grammar.command)};
        if (optionLike && (arg == "--version" || arg == "-V"))
            return VersionCommand{};
        if (arg == "--" && !optionsEnded) {
            // Only the first "--" is dropped; a second one is a plain value.
            optionsEnded = true;
        } else if (bool* target = longOption ? findSwitch(grammar, arg) : nullptr) {
            *target = true;
        } else if (longOption && !grammar.valueOption.empty() && arg == grammar.valueOption) {
            if (i + 1 == args.size())
                return usageError(grammar, "l'option " + std::string(arg) + " attend une valeur");
            *grammar.value = args[++i];
            valueSeen = true;
        } else if (longOption && !grammar.valueOption.empty() &&
                   arg.starts_with(std::string(grammar.valueOption) + "=")) {
            *grammar.value = arg.substr(grammar.valueOption.size() + 1);
            valueSeen = true;
        } else if (longOption || (optionLike && !grammar.dashedValues)) {
            // With dashedValues, "-4" goes on as a value, but an unknown "--x" is still refused.
            return usageError(grammar, "option inconnue " + quoted(arg) + " pour la commande " +
                                           std::string(grammar.command));
        } else if (grammar.values && grammar.values->size() < grammar.maxValues) {
            grammar.values->emplace_back(arg);
        } else {
            return usageError(grammar, "argument inattendu " + quoted(arg) + " pour la commande " +
                                           std::string(grammar.command));
        }
    }
    // Uses valueSeen and not the text itself, so that an empty value counts as given.
    if (!grammar.valueOption.empty() && !valueSeen)
        return usageError(grammar, "la commande " + std::string(grammar.command) +
                                       " demande l'option " + std::string(grammar.valueOption) +
                                       " TEXTE");
    if (grammar.values && grammar.values->size() < grammar.minValues)
        return usageError(grammar, "la commande " + std::string(grammar.command) + " attend " +
                                       std::string(grammar.missingValues));
    return std::nullopt;
}

} // namespace talvirance::cli
