// The arguments of "son" and "ecoute". "son" takes its numeric options here, each checked
// against its range, and leaves its switches and files to the common grammar.
#include "cli/grammar.h"
#include "cli/parsers.h"

#include <charconv>
#include <vector>

namespace talvirance::cli {
namespace {

// Both bounds are accepted values. `target` points into the command being built and is written
// only once the value has passed the checks, so an option not given leaves the command's default.
struct NumberOption {
    std::string_view name;
    int* target;
    int minimum;
    int maximum;
};

UsageError misuse(std::string_view command, std::string message) {
    return UsageError{std::move(message), std::string(command)};
}

std::string rangeText(const NumberOption& option) {
    return "l'option " + std::string(option.name) + " attend un nombre entier de " +
           std::to_string(option.minimum) + " à " + std::to_string(option.maximum);
}

// Reads the value of `option` at args[i] into its target: nothing when it is well given.
std::optional<UsageError> takeNumber(const NumberOption& option,
                                     std::span<const std::string_view> args, std::size_t& i) {
    const std::optional<std::string_view> value = optionValue(option.name, args, i);
    if (!value)
        return misuse("son", rangeText(option));
    int number = 0;
    // from_chars() stops at the first character that is not part of the number, hence the test on
    // `end`: "20x" gives 20 but leaves "x" and is refused. An empty value, a leading space or "+",
    // and a number too big for an int are refused too.
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
    if (error != std::errc() || end != value->data() + value->size() || number < option.minimum ||
        number > option.maximum)
        return misuse("son", rangeText(option) + ", pas " + quoted(*value));
    *option.target = number;
    return std::nullopt;
}

} // namespace

ParseResult parseSon(std::span<const std::string_view> args) {
    SonCommand c;
    const NumberOption numbers[] = {
        {"--mots-minute", &c.wordsPerMinute, kMinWordsPerMinute, kMaxWordsPerMinute},
        {"--farnsworth", &c.farnsworthWpm, kMinWordsPerMinute, kMaxWordsPerMinute},
        {"--frequence", &c.toneHz, kMinToneHz, kMaxToneHz},
        {"--echantillonnage", &c.sampleRate, kMinSampleRate, kMaxSampleRate},
    };
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            // The "--" goes along with what follows it, so that parseOptions() sees it too and a
            // file named "-o" after it is not taken for the option here.
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        bool taken = false;
        for (const NumberOption& option : numbers)
            if (isValueOption(args[i], option.name)) {
                // An option given twice keeps its last value, though each one must be in range.
                if (auto error = takeNumber(option, args, i))
                    return *error;
                taken = true;
            }
        if (!taken && isValueOption(args[i], "-o")) {
            const auto value = optionValue("-o", args, i);
            // An empty name is refused because runSon() takes an empty `output` to mean standard
            // output.
            if (!value || value->empty())
                return misuse("son", "l'option -o attend le nom du fichier WAV à écrire");
            c.output = *value;
            taken = true;
        }
        if (!taken)
            rest.push_back(args[i]);
    }
    // The grammar holds pointers into `c`, which parseOptions() fills through them.
    Grammar grammar = readingFiles("son", c.files);
    grammar.switches = {{"--intervertir", &c.look.OptTiTa},
                        {"--binaire", &c.look.OptAppBinaire},
                        {"--texte", &c.texte}};
    if (auto stop = parseOptions(grammar, rest))
        return *stop;
    // Compared once everything is read, so the order of the two options doesn't matter:
    // "--farnsworth 15 --mots-minute 12" is refused either way round, with 12 given as the upper
    // bound. Equal speeds pass.
    if (c.farnsworthWpm > c.wordsPerMinute)
        return misuse("son", "l'option --farnsworth attend un nombre entier de " +
                                 std::to_string(kMinWordsPerMinute) + " à " +
                                 std::to_string(c.wordsPerMinute) +
                                 " : la vitesse d'ensemble ne dépasse pas celle des caractères "
                                 "(--mots-minute)");
    return Command(c);
}

ParseResult parseEcoute(std::span<const std::string_view> args) {
    EcouteCommand c;
    std::vector<std::string> files;
    Grammar grammar;
    grammar.command = "ecoute";
    grammar.switches = {{"--morse", &c.morse}, {"--micro", &c.micro}};
    grammar.values = &files;
    // No file is allowed at this stage since --micro needs none; the two tests after
    // parseOptions() then require exactly one source, the microphone or a file, each with a
    // message of its own.
    grammar.minValues = 0;
    grammar.maxValues = 1;
    if (auto stop = parseOptions(grammar, args))
        return *stop;
    if (c.micro && !files.empty())
        return misuse("ecoute", "--micro écoute le micro : ne donnez pas de fichier en plus");
    if (!c.micro && files.empty())
        return misuse("ecoute", "il manque l'enregistrement à lire (un fichier, - pour l'entrée "
                                "standard, ou --micro)");
    if (!files.empty())
        c.file = files.front();
    return Command(c);
}

} // namespace talvirance::cli
