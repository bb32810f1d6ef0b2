// talvirance-cli: the five codes of Talvirance on files or standard input, Morse and binary
// read back, and the keys of the shift code. commands.cpp lists the commands.

#include "cli/arguments.h"
#include "cli/braille.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/decoding.h"
#include "cli/exitcodes.h"
#include "cli/keys.h"
#include "cli/runtotheend.h"
#include "cli/son.h"
#include "cli/stream/autolook.h"
#include "cli/stream/message.h"
#include "cli/stream/messagecoder.h"
#include "cli/stream/messagedecoder.h"
#include "cli/stream/messagestart.h"
#include "cli/stream/reversal.h"
#include "cli/system.h"
#include "cli/usage.h"
#include "cli/withmessage.h"
#include "engine/coding/international.h"
#include "engine/key/ranking.h"
#include "engine/key/scoutkey.h"
#include "engine/report/lossreport.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace talvirance;
using namespace talvirance::cli;

struct Run {
    Console& console;
    char** argv; // as main() had them, for a program started in the tool's place

    // Standard output, for the pieces of a text written as it is made.
    Sink outputSink() const {
        FdSink& out = console.output();
        return [&out](std::string_view piece) {
            out.write(piece);
        };
    }

    int operator()(const HelpCommand& command) const {
        const CommandInfo* topic = findCommand(command.topic);
        console.print(topic ? commandHelp(*topic) : usageText());
        return kSucceeded;
    }
    int operator()(const VersionCommand&) const {
        console.print(versionText());
        return kSucceeded;
    }
    int operator()(const CleCommand& command) const {
        const DeterminerDecalResult result =
            DeterminerDecal(command.depart, command.arrivee, command.direction);
        if (!result.settings) {
            console.error(result.error);
            return kRefused;
        }
        console.print(decalageOptions(*result.settings) + "\n");
        return kSucceeded;
    }
    int operator()(const CodingCommand& command) const {
        // Reversed text needs its end first.
        if (!std::holds_alternative<RenversOptions>(command.code))
            return codeStreamed(command);
        return withInput(
            console, command.files, [&](const CodeTables& tables, const Message& message) {
                const InputBuffer& input = message.input;
                // Each release overlaps the piece written before, which ends where this one
                // starts.
                std::size_t writtenTo = input.text().size();
                writeReversed(input.text(), outputSink(),
                              [&input, &writtenTo](std::size_t from, std::size_t to) {
                                  input.releaseMapped(from, writtenTo);
                                  writtenTo = to;
                              });
                // The reversed text keeps every character: its report is the same for any
                // message, and the message is not read again for it.
                if (command.rapport && !console.outputFailed())
                    console.note(lossReportText(reportLosses(tables, command.code, {})));
                return kSucceeded;
            });
    }
    int codeStreamed(const CodingCommand& command) const {
        const CodeTables tables = CodeTables::built(); // the coder keeps a reference
        const Sink out = outputSink();
        std::optional<InternationalWriter> international;
        if (command.international)
            international.emplace(out, InternationalEnd(tables, command.code), kOutputChunkSize);
        const Sink spread = [&international](std::string_view piece) {
            international->put(piece);
        };
        const Sink& sink = international ? spread : out;
        MessageCoder coder(tables, command.code, sink);
        LossReport report;
        if (command.rapport)
            coder.reportInto(report);
        if (const std::optional<MessageError> stopped = streamMessage(command.files, coder)) {
            // A report would only say the refusal again, or speak of part of the message.
            console.error(stopped->message);
            return stopped->exitCode;
        }
        if (international)
            international->finish();
        if (command.rapport && !console.outputFailed())
            console.note(lossReportText(report));
        return kSucceeded;
    }
    // Unknown groups do not change the exit code: the text is written all the same.
    int operator()(const DecodingCommand& command) const {
        const Files& files =
            std::visit([](const auto& c) -> const Files& { return c.files; }, command);
        if (!std::visit([](const auto& c) { return c.automatic; }, command))
            return decodeStreamed(command, files);
        const CodeTables tables = CodeTables::built(); // the readers keep a reference
        const std::variant<Decoding, MessageError> read =
            decodeWithChosenLook(tables, command, files, outputSink());
        if (const auto* failed = std::get_if<MessageError>(&read)) {
            console.error(failed->message);
            return failed->exitCode;
        }
        if (!console.outputFailed())
            console.note(decodingNotes(std::get<Decoding>(read)));
        return kSucceeded;
    }
    int decodeStreamed(const DecodingCommand& command, const Files& files) const {
        const Sink sink = outputSink();
        MessageDecoder decoder(CodeTables::built(), command, sink);
        if (const std::optional<MessageError> stopped = streamMessage(files, decoder)) {
            console.error(stopped->message);
            return stopped->exitCode;
        }
        const Decoding decoding{decoder.result(), {}};
        if (!console.outputFailed())
            console.note(decodingNotes(decoding));
        return kSucceeded;
    }
    // The keys are ranked on the start of the message, the rest only checked: one byte more
    // than is ranked tells whether the message goes on.
    int operator()(const TrouverCleCommand& command) const {
        MessageStart start(kRankedBytes + 1);
        if (const std::optional<MessageError> stopped = streamMessage(command.files, start)) {
            console.error(stopped->message);
            return stopped->exitCode;
        }
        for (const ShiftCandidate& candidate :
             RankShifts(CodeTables::built(), start.text(), command.nombres))
            console.print(candidateLine(candidate));
        return kSucceeded;
    }
    int operator()(const SonCommand& command) const {
        return withMessage(console, command.files,
                           [&](const CodeTables& tables, std::string_view input) {
                               return runSon(console, tables, command, input);
                           });
    }
    int operator()(const EcouteCommand&) const { return runSheetProgram("ecoute"); }
    int operator()(const BrailleCommand& command) const {
        return withMessage(console, command.files,
                           [&](const CodeTables& tables, std::string_view message) {
                               return runBraille(console, tables, command, message);
                           });
    }
    int operator()(const DebrailleCommand& command) const {
        return withMessage(console, command.files,
                           [&](const CodeTables&, std::string_view patterns) {
                               return runDebraille(console, patterns);
                           });
    }
    int operator()(const FicheCommand&) const { return runSheetProgram("fiche"); }
    int operator()(const ParcoursCommand&) const { return runSheetProgram("parcours"); }
    // The sheets need Qt (QtGui), ecoute the recordings' libraries and Qt Multimedia, which
    // would make every start of the tool several times slower: they are run by a program of
    // their own, started with the same arguments, streams and exit code.
    int runSheetProgram(std::string_view name) const {
        const std::variant<int, std::string> ran = os::runHelper(os::kSheetProgram, argv);
        if (const int* status = std::get_if<int>(&ran))
            return *status;
        console.error("la commande " + std::string(name) + " n'est pas disponible : le programme " +
                      os::kSheetProgram +
                      ", installé avec talvirance-cli, ne peut pas être lancé (" +
                      std::get<std::string>(ran) + ")");
        return kMisused;
    }
};

int reportMisuse(Console& console, const UsageError& error) {
    if (error.message.empty()) {
        console.note(shortUsage());
        return kMisused;
    }
    console.error(error.message);
    const std::string help = error.command.empty() ? "--help" : "help " + error.command;
    console.note("Essayez « talvirance-cli " + help + " ».\n");
    return kMisused;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = os::startProgram(argc, argv);
    const std::vector<std::string_view> args(words.begin(), words.end());
    Console console;
    const ParseResult parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return console.exitCode(reportMisuse(console, *error));
    return console.exitCode(runToTheEnd(console, [&] {
        return std::visit(Run{console, argv}, std::get<Command>(parsed));
    }));
}
