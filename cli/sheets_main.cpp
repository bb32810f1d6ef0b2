// talvirance-fiche: the commands of talvirance-cli that draw game sheets or listen to Morse, in
// a program of their own so that the tool itself starts without Qt and the recordings'
// libraries. The tool starts it in its place, with the same arguments, once it has read them;
// it speaks as the tool does.

#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/exitcodes.h"
#ifdef TALVIRANCE_CLI_FICHE
#include "cli/fiche.h"
#endif
#include "cli/runtotheend.h"
#include "cli/son.h"
#include "cli/system.h"
#include "cli/withmessage.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace talvirance;
using namespace talvirance::cli;

struct Run {
    Console& console;

    int operator()(const EcouteCommand& command) const {
        return runEcoute(console, CodeTables::built(), command);
    }
#ifdef TALVIRANCE_CLI_FICHE
    // Refusals and bad input as for the coding commands; an unwritable file is an output error.
    int operator()(const FicheCommand& command) const {
        return withMessage(console, command.coding.files,
                           [&](const CodeTables& tables, std::string_view message) {
                               return ficheExit(writeFiche(tables, command, message));
                           });
    }
    // The same, the stages read from their file; a badly written file is bad input.
    int operator()(const ParcoursCommand& command) const {
        return withMessage(console, Files{command.etapes},
                           [&](const CodeTables& tables, std::string_view stages) {
                               return ficheExit(writeParcours(tables, command, stages));
                           });
    }
    int ficheExit(const FicheOutcome& outcome) const {
        for (const auto& error : {outcome.refusal, outcome.writeError, outcome.badInput})
            if (error)
                console.error(*error);
        console.note(outcome.notes);
        return outcome.refusal      ? kRefused
               : outcome.writeError ? kInputOutputError
               : outcome.badInput   ? kMisused
                                    : kSucceeded;
    }
#else
    int operator()(const FicheCommand&) const {
        return withoutQt("fiche");
    }
    int operator()(const ParcoursCommand&) const {
        return withoutQt("parcours");
    }
    int withoutQt(std::string_view name) const {
        console.error("la commande " + std::string(name) +
                      " n'est pas disponible : cet outil a été construit sans Qt");
        return kMisused;
    }
#endif
    // The tool runs every other command itself.
    template <class Other> int operator()(const Other&) const {
        console.error(
            "talvirance-fiche n'écrit que les fiches de jeu et n'écoute que le Morse : employez "
            "talvirance-cli");
        return kMisused;
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = os::startProgram(argc, argv);
    const std::vector<std::string_view> args(words.begin(), words.end());
    Console console;
    const ParseResult parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        console.error(error->message);
        return console.exitCode(kMisused);
    }
    return console.exitCode(
        runToTheEnd(console, [&] { return std::visit(Run{console}, std::get<Command>(parsed)); }));
}
