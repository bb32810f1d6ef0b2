// The arguments of "fiche" and "parcours": the sheet's own options, anywhere before "--";
// for "fiche", a coding command with its options and files, read by that command's own
// parser; for "parcours", the file of the stages.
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

// Both strings end up owned by the error, which can therefore outlive the view of the command's
// name.
UsageError misuse(std::string_view command, std::string message) {
    return UsageError{std::move(message), std::string(command)};
}

// What is wrong with a title: its bytes, read as the message's are, or its length, which
// would fill pages before the message.
std::optional<std::string> titleError(std::string_view title) {
    // This comes before the count below, which is right only for well-formed UTF-8.
    if (const auto bad = firstInvalidUtf8(title))
        return "le titre (--titre) n'est pas du texte UTF-8 valide : octet invalide à la "
               "position " +
               std::to_string(*bad) + " (la première position est 0)";
    std::size_t characters = 0;
    // Adds 1 for each byte that begins a character and 0 for a continuation byte: "chêne" is 6
    // bytes long but counts as 5, since "ê" takes two.
    for (const char byte : title)
        characters += !isContinuationByte(static_cast<unsigned char>(byte));
    // The limit itself is allowed; one character more is refused.
    if (characters > static_cast<std::size_t>(sheet::kMaxTitleLength))
        return "le titre (--titre) a plus de " + std::to_string(sheet::kMaxTitleLength) +
               " caractères : raccourcissez-le";
    return std::nullopt;
}

// Takes the sheet's option at args[i] into `c`: nothing when args[i] is none of them, else
// whether it was well given.
std::optional<std::optional<UsageError>> takeSheetOption(std::string_view command, SheetOptions& c,
                                                         std::span<const std::string_view> args,
                                                         std::size_t& i) {
    const std::string_view arg = args[i];
    // Switches must match whole, so "--aide=1" is not taken here and stays among the other
    // arguments. Giving one twice changes nothing.
    for (const auto& [name, target] : {std::pair{"--aide", &c.aide},
                                       {"--cases", &c.cases},
                                       {"--solution", &c.solution},
                                       {"--solution-seule", &c.solutionSeule}})
        if (arg == name) {
            *target = true;
            // The outer optional is filled and the inner one empty: the option was taken, without
            // error. A plain std::nullopt would mean that the argument is no sheet option, and it
            // would be passed on to the next parser.
            return std::optional<UsageError>();
        }
    for (const std::string_view option : {"--titre", "--exemplaires", "--papier", "-o"}) {
        if (!isValueOption(arg, option))
            continue;
        // When the value is an argument of its own, optionValue moves i onto it, so that the
        // caller's loop goes on after it: "--titre" at 3 and "Jeu" at 4 leave i at 4. With
        // "--titre=Jeu" i stays at 3. A repeated option replaces the earlier value.
        const auto value = optionValue(option, args, i);
        if (!value)
            return misuse(command, "l'option " + std::string(option) + " attend une valeur");
        if (option == "--titre") {
            if (const auto error = titleError(*value))
                return misuse(command, *error);
            c.titre = *value;
        } else if (option == "--exemplaires") {
            if (*value != "1" && *value != "2" && *value != "4")
                return misuse(command,
                              "l'option --exemplaires attend 1, 2 ou 4, pas " + quoted(*value));
            // Only "1", "2" or "4" gets here, so the first character is the whole value: '4' - '0'
            // is 4.
            c.exemplaires = (*value)[0] - '0';
        } else if (option == "--papier") {
            if (*value != "a4" && *value != "letter")
                return misuse(command,
                              "l'option --papier attend a4 ou letter, pas " + quoted(*value));
            c.letter = *value == "letter";
        } else {
            // An empty name cannot be let through, because parseFiche and parseParcours take an
            // empty output to mean that -o was not given.
            if (value->empty())
                return misuse(command, "l'option -o attend le nom du fichier PDF à écrire");
            c.output = *value;
        }
        return std::optional<UsageError>();
    }
    return std::nullopt;
}

// The sheet's options of `args` into `sheet`; the rest, in order, into `rest`.
std::optional<UsageError> splitSheetOptions(std::string_view command,
                                            std::span<const std::string_view> args,
                                            SheetOptions& sheet,
                                            std::vector<std::string_view>& rest) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            // The "--" is kept along with what follows it, because the parser that reads `rest`
            // needs it too: in "-- -o", the "-o" is then a file name for both.
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        // Two levels to test: whether the option was taken at all, then whether it was badly
        // given.
        if (const auto taken = takeSheetOption(command, sheet, args, i)) {
            if (*taken)
                return **taken;
            continue;
        }
        // Refused here because a code's own parser can accept this option and set the flag in its
        // CodingCommand.
        if (args[i] == "--rapport")
            return misuse(command, "option inconnue " + quoted(args[i]) + " pour la commande " +
                                       std::string(command));
        rest.push_back(args[i]);
    }
    return std::nullopt;
}

} // namespace

ParseResult parseFiche(std::span<const std::string_view> args) {
    constexpr std::string_view kCommand = "fiche";
    FicheCommand c;
    std::vector<std::string_view> coding;
    // Taking the sheet's options out first leaves the code's name in front, wherever they stood:
    // "--aide morse -o a.pdf m.txt" becomes "morse m.txt".
    if (const auto error = splitSheetOptions(kCommand, args, c.sheet, coding))
        return *error;
    // The empty case is tested first, since front() needs at least one element.
    if (const auto picture = coding.empty() ? std::nullopt : pictureCodeNamed(coding.front())) {
        // A drawn code has no option: what follows it is the files of the message.
        if (auto stop =
                parseOptions(readingFiles(kCommand, c.coding.files), std::span(coding).subspan(1)))
            return std::holds_alternative<Command>(*stop) &&
                           std::holds_alternative<HelpCommand>(std::get<Command>(*stop))
                       ? Command(HelpCommand{std::string(kCommand)})
                       : *stop;
        // Checked only after parsing, so that a request for help or the version is answered
        // without -o.
        if (c.sheet.output.empty())
            return misuse(kCommand, "la commande fiche demande l'option -o FICHIER.pdf");
        c.picture = picture;
        return Command(c);
    }
    const CommandInfo* code = coding.empty() ? nullptr : findCommand(coding.front());
    // findCommand also knows commands that are not codes; the group keeps them out.
    if (!code || code->group != CommandGroup::Coding)
        return misuse(kCommand, "la commande fiche attend un code : morse, decalage, inverse, "
                                "renverse ou binaire, ou un code dessiné : parc, semaphore ou "
                                "braille");
    const ParseResult parsed = code->parse(std::span(coding).subspan(1));
    if (std::holds_alternative<UsageError>(parsed))
        return parsed;
    const Command& command = std::get<Command>(parsed);
    // The help asked for is that of fiche, even when the option follows the code's name, as in
    // "morse --help".
    if (std::holds_alternative<HelpCommand>(command))
        return Command(HelpCommand{std::string(kCommand)});
    const auto* coded = std::get_if<CodingCommand>(&command);
    if (!coded)
        return parsed; // the version
    if (c.sheet.output.empty())
        return misuse(kCommand, "la commande fiche demande l'option -o FICHIER.pdf");
    c.coding = *coded;
    return Command(c);
}

ParseResult parseParcours(std::span<const std::string_view> args) {
    constexpr std::string_view kCommand = "parcours";
    ParcoursCommand c;
    std::vector<std::string_view> rest;
    if (const auto error = splitSheetOptions(kCommand, args, c.sheet, rest))
        return *error;
    std::vector<std::string> files;
    // With one value at least and at most, parseOptions itself refuses a missing file or a second
    // one. A lone "-" passes as a value, which writeParcours names as the standard input.
    Grammar grammar{kCommand, {}};
    grammar.values = &files;
    grammar.minValues = 1;
    grammar.maxValues = 1;
    grammar.missingValues = "le fichier des étapes";
    if (auto stop = parseOptions(grammar, rest))
        return *stop;
    if (c.sheet.output.empty())
        return misuse(kCommand, "la commande parcours demande l'option -o FICHIER.pdf");
    // parseOptions returned nothing, so `files` holds exactly one name.
    c.etapes = files.front();
    return Command(c);
}

} // namespace talvirance::cli
