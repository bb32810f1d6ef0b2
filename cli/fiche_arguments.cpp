// The arguments of "fiche": the sheet's own options, anywhere before "--", and a coding
// command with its options and files, read by that command's own parser.
#include "cli/commands.h"
#include "cli/grammar.h"
#include "cli/parsers.h"
#include "engine/text/utf8check.h"
#include "engine/text/utf8sequence.h"
#include "sheet/limits.h"

#include <optional>
#include <string>
#include <vector>

namespace talvirance::cli {
namespace {

constexpr std::string_view kCommand = "fiche";

UsageError misuse(std::string message) {
    return UsageError{std::move(message), std::string(kCommand)};
}

// What is wrong with a title: its bytes, read as the message's are, or its length, which
// would fill pages before the message.
std::optional<std::string> titleError(std::string_view title) {
    if (const auto bad = firstInvalidUtf8(title))
        return "le titre (--titre) n'est pas du texte UTF-8 valide : octet invalide à la "
               "position " +
               std::to_string(*bad) + " (la première position est 0)";
    std::size_t characters = 0;
    for (const char byte : title)
        characters += !isContinuationByte(static_cast<unsigned char>(byte));
    if (characters > static_cast<std::size_t>(sheet::kMaxTitleLength))
        return "le titre (--titre) a plus de " + std::to_string(sheet::kMaxTitleLength) +
               " caractères : raccourcissez-le";
    return std::nullopt;
}

// Takes the sheet's option at args[i] into `c`: nothing when args[i] is none of them, else
// whether it was well given.
std::optional<std::optional<UsageError>>
takeSheetOption(FicheCommand& c, std::span<const std::string_view> args, std::size_t& i) {
    const std::string_view arg = args[i];
    for (const auto& [name, target] : {std::pair{"--aide", &c.aide},
                                       {"--cases", &c.cases},
                                       {"--solution", &c.solution},
                                       {"--solution-seule", &c.solutionSeule}})
        if (arg == name) {
            *target = true;
            return std::optional<UsageError>();
        }
    for (const std::string_view option : {"--titre", "--exemplaires", "--papier", "-o"}) {
        if (!isValueOption(arg, option))
            continue;
        const auto value = optionValue(option, args, i);
        if (!value)
            return misuse("l'option " + std::string(option) + " attend une valeur");
        if (option == "--titre") {
            if (const auto error = titleError(*value))
                return misuse(*error);
            c.titre = *value;
        } else if (option == "--exemplaires") {
            if (*value != "1" && *value != "2" && *value != "4")
                return misuse("l'option --exemplaires attend 1, 2 ou 4, pas " + quoted(*value));
            c.exemplaires = (*value)[0] - '0';
        } else if (option == "--papier") {
            if (*value != "a4" && *value != "letter")
                return misuse("l'option --papier attend a4 ou letter, pas " + quoted(*value));
            c.letter = *value == "letter";
        } else {
            if (value->empty())
                return misuse("l'option -o attend le nom du fichier PDF à écrire");
            c.output = *value;
        }
        return std::optional<UsageError>();
    }
    return std::nullopt;
}

} // namespace

ParseResult parseFiche(std::span<const std::string_view> args) {
    FicheCommand c;
    std::vector<std::string_view> coding;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            coding.insert(coding.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (const auto taken = takeSheetOption(c, args, i)) {
            if (*taken)
                return **taken;
            continue;
        }
        if (args[i] == "--rapport")
            return misuse("option inconnue " + quoted(args[i]) + " pour la commande fiche");
        coding.push_back(args[i]);
    }
    const CommandInfo* code = coding.empty() ? nullptr : findCommand(coding.front());
    if (!code || code->group != CommandGroup::Coding)
        return misuse("la commande fiche attend un code : morse, decalage, inverse, renverse ou "
                      "binaire");
    const ParseResult parsed = code->parse(std::span(coding).subspan(1));
    if (std::holds_alternative<UsageError>(parsed))
        return parsed;
    const Command& command = std::get<Command>(parsed);
    if (std::holds_alternative<HelpCommand>(command))
        return Command(HelpCommand{std::string(kCommand)});
    const auto* coded = std::get_if<CodingCommand>(&command);
    if (!coded)
        return parsed; // the version
    if (c.output.empty())
        return misuse("la commande fiche demande l'option -o FICHIER.pdf");
    c.coding = *coded;
    return Command(c);
}

} // namespace talvirance::cli
