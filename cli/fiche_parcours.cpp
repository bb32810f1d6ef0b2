/*
 * Reads the stages of a relay game in one pass over the lines of the text. A stage line closes the
 * stage before it, and its code and options go through the parser of the command of that name, so
 * that they are written as on the command line. The lines of a message are held as views into the
 * text until the next stage or the end, then joined. The first error ends the reading, and no
 * partial list is returned.
 */
#include "cli/fiche_parcours.h"

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/grammar.h"
#include "engine/text/utf8sequence.h"
#include "sheet/limits.h"

#include <algorithm>

namespace talvirance::cli {
namespace {

// Only these two count as blank; a no-break space is ordinary text, even before a colon.
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    // Without this, a text of blanks only would make substr start at npos and throw.
    if (start == std::string_view::npos)
        return {};
    // For "  ab " the first character kept is at 2 and the last at 3, so the length is 3 - 2 + 1 =
    // 2.
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// The value of `line` when it is "KEY : value" for one of `keys`, in any case of its ASCII
// letters.
std::optional<std::string_view> keyed(std::string_view line,
                                      std::initializer_list<std::string_view> keys) {
    line = trimmed(line);
    for (const std::string_view key : keys) {
        if (line.size() < key.size() ||
            !std::equal(key.begin(), key.end(), line.begin(), [](char a, char b) {
                // Folds A to Z only. The bytes of an accented letter must match exactly, which is
                // why a key beginning with "é" needs another spelling with "É".
                return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) ==
                       (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
            }))
            continue;
        // The colon must follow the key, blanks aside: "étape : morse" matches, but "étapes : 3"
        // leaves "s : 3" and is ordinary text. With nothing after the colon the result is an empty
        // value, not std::nullopt.
        const std::string_view rest = trimmed(line.substr(key.size()));
        if (rest.starts_with(':'))
            return trimmed(rest.substr(1));
    }
    return std::nullopt;
}

std::optional<std::string_view> stageStart(std::string_view line) {
    return keyed(line, {"étape", "Étape", "etape", "ÉTAPE"});
}

// There is no quoting, so an option's value cannot contain a blank. The words are views into
// `text` and last no longer than it does.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    while (!(text = trimmed(text)).empty()) {
        // The last word has no blank after it: find_first_of then gives npos, which min brings
        // back to the end of the text.
        const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
        result.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return result;
}

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return !isContinuationByte(static_cast<unsigned char>(byte));
    }));
}

// Holds only a view of the file's name, which must outlive it. Its errors begin with the place, as
// in "jeu.txt, ligne 3 : ".
class Reader {
public:
    explicit Reader(std::string_view name)
        : name_(name) {}

    ParcoursError at(std::size_t line, const std::string& what) const {
        return {std::string(name_) + ", ligne " + std::to_string(line) + " : " + what};
    }

    // The code and options of "étape : CODE OPTIONS" on `line`, or its drawn code.
    std::variant<CodeOptions, PictureCode, ParcoursError> code(std::string_view value,
                                                               std::size_t line) const {
        const std::vector<std::string_view> args = words(value);
        if (const auto picture = args.empty() ? std::nullopt : pictureCodeNamed(args.front())) {
            if (args.size() > 1)
                return at(line, "argument inattendu " + quoted(args[1]) + " : le code " +
                                    std::string(args.front()) + " n'a pas d'option");
            return *picture;
        }
        const CommandInfo* command = args.empty() ? nullptr : findCommand(args.front());
        if (!command || command->group != CommandGroup::Coding)
            return at(line, (args.empty() ? std::string("l'étape ne dit pas son code")
                                          : "code inconnu " + quoted(args.front())) +
                                " : morse, decalage, inverse, renverse ou binaire, ou un code "
                                "dessiné : parc, semaphore ou braille");
        // Only the message of a usage error is kept; the place in the file is put before it in
        // place of the command's name.
        const ParseResult parsed = command->parse(std::span(args).subspan(1));
        if (const auto* error = std::get_if<UsageError>(&parsed))
            return at(line, error->message);
        const auto* coding = std::get_if<CodingCommand>(&std::get<Command>(parsed));
        // A request such as "--help" parses without error but yields no CodingCommand, and has no
        // meaning for a stage.
        if (!coding)
            return at(line, "l'étape attend un code et ses options");
        if (coding->rapport)
            return at(line, "l'option --rapport ne sert pas dans un parcours");
        // In "étape : morse Bonjour" the command's parser takes "Bonjour" for a file, whereas a
        // stage has its message on the lines below.
        if (!coding->files.empty())
            return at(line, "argument inattendu " + quoted(coding->files.front()) +
                                " : le message suit la ligne de l'étape");
        return coding->code;
    }

private:
    std::string_view name_;
};

} // namespace

std::variant<std::vector<ParcoursStage>, ParcoursError> readParcours(std::string_view text,
                                                                     std::string_view name) {
    const Reader reader(name);
    std::vector<ParcoursStage> stages;
    // The lines of the message of the stage being read.
    std::vector<std::string_view> lines;
    // Closes the last stage in `stages` with the lines gathered so far, so there must be one, and
    // the next must not have been added yet. A stage without a message is reported at its own
    // "étape" line.
    const auto finish = [&]() -> std::optional<ParcoursError> {
        while (!lines.empty() && trimmed(lines.back()).empty())
            lines.pop_back();
        auto first = std::find_if(lines.begin(), lines.end(),
                                  [](std::string_view l) { return !trimmed(l).empty(); });
        if (first == lines.end())
            return reader.at(stages.back().line,
                             "l'étape " + std::to_string(stages.size()) + " n'a pas de message");
        std::string& message = stages.back().message;
        // Joins with LF and puts none at the end: the lines "", "A", "", "B", "" become "A\n\nB".
        // Blank lines inside the message stay, as do the blanks around a line of text.
        for (auto l = first; l != lines.end(); ++l)
            message += std::string(*l) + (l + 1 == lines.end() ? "" : "\n");
        lines.clear();
        return std::nullopt;
    };
    // Windows' Notepad may begin the file with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::size_t number = 0;
    bool titleAllowed = false;
    while (!text.empty()) {
        ++number;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack its LF: in "cd", end is 2 and end + 1 would go past the text, so
        // 2 bytes are removed.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (const auto value = stageStart(line)) {
            // The stage before is closed first, so its missing message is reported ahead of any
            // error on the new line.
            if (!stages.empty())
                if (auto error = finish())
                    return *error;
            auto code = reader.code(*value, number);
            if (auto* error = std::get_if<ParcoursError>(&code))
                return *error;
            // The code here only fills the field: writeParcours looks at `picture` first and then
            // leaves `code` alone.
            if (const auto* picture = std::get_if<PictureCode>(&code))
                stages.push_back({RenversOptions{}, *picture, {}, {}, number});
            else
                stages.push_back({std::get<CodeOptions>(code), std::nullopt, {}, {}, number});
            titleAllowed = true;
            continue;
        }
        if (stages.empty()) {
            if (!trimmed(line).empty() && !trimmed(line).starts_with('#'))
                return reader.at(number, "une étape commence par une ligne « étape : CODE », "
                                         "par exemple « étape : morse »");
            continue;
        }
        if (titleAllowed) {
            // Only the line just below the stage line can be a title. After any other line, even
            // an empty one, "titre :" belongs to the message.
            titleAllowed = false;
            if (const auto title = keyed(line, {"titre"})) {
                if (characters(*title) > static_cast<std::size_t>(sheet::kMaxTitleLength))
                    return reader.at(number, "le titre a plus de " +
                                                 std::to_string(sheet::kMaxTitleLength) +
                                                 " caractères : raccourcissez-le");
                stages.back().titre = std::string(*title);
                continue;
            }
        }
        lines.push_back(line);
    }
    // This has to precede finish(), which needs a last stage. An empty file and one with only
    // notes both end here.
    if (stages.empty())
        return ParcoursError{std::string(name) + " ne contient aucune étape : une étape commence "
                                                 "par une ligne « étape : CODE », par exemple "
                                                 "« étape : morse »"};
    if (auto error = finish())
        return *error;
    return stages;
}

} // namespace talvirance::cli
