// talvirance-cli: the five codes of Talvirance on standard input and output, Morse and binary
// read back, and the keys of the shift code. See usage.cpp for the commands.

#include "cli/arguments.h"
#include "cli/coding.h"
#include "cli/decoding.h"
#include "cli/fdsink.h"
#include "cli/input.h"
#include "cli/keys.h"
#include "cli/system.h"
#include "cli/usage.h"
#include "cli/utf8.h"
#include "engine/classement.h"
#include "engine/cle.h"
#include "engine/rapport.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace talvirance;
using namespace talvirance::cli;

constexpr int kRefused = 1;
constexpr int kMisused = 2;
constexpr int kInputOutputError = 3;

void printError(const std::string& message) {
    std::fprintf(stderr, "talvirance-cli : %s\n", message.c_str());
}

// Notes that go with a result rather than replace it, as they are.
void printNotes(const std::string& notes) {
    std::fwrite(notes.data(), 1, notes.size(), stderr);
}

int printUsage() {
    std::fwrite(usageText().data(), 1, usageText().size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kInputOutputError;
}

int printKeyShift(const CleCommand& command) {
    const DeterminerDecalResult result =
        DeterminerDecal(command.depart, command.arrivee, command.direction);
    if (!result.settings) {
        printError(result.error);
        return kRefused;
    }
    std::printf("%s\n", decalageOptions(*result.settings).c_str());
    return std::fflush(stdout) == 0 ? 0 : kInputOutputError;
}

// Standard input whole, or the exit code once the error is printed. It is checked to be UTF-8
// before anything is written, so that a bad input leaves stdout empty.
std::variant<InputBuffer, int> readMessage() {
    ReadResult read = readAll(os::kStandardInput);
    if (read.error != 0) {
        printError(std::string("lecture de l'entrée standard impossible : ") +
                   std::strerror(read.error));
        return kInputOutputError;
    }
    if (const auto offset = firstInvalidUtf8(read.input.text())) {
        printError("l'entrée n'est pas du texte UTF-8 valide : octet invalide à la position " +
                   std::to_string(*offset) + " (la première position est 0)");
        return kMisused;
    }
    return std::move(read.input);
}

// The exit code after a whole output went to `out`.
int outputStatus(const FdSink& out) {
    if (out.error() == 0)
        return 0;
    printError(std::string("écriture sur la sortie standard impossible : ") +
               std::strerror(out.error()));
    return kInputOutputError;
}

// Runs `process` on the message of standard input, with the tables and a sink on stdout.
template <class Process> int withStandardStreams(Process process) {
    const std::variant<InputBuffer, int> input = readMessage();
    if (const int* failed = std::get_if<int>(&input))
        return *failed;
    FdSink out(os::kStandardOutput);
    return process(CodeTables::built(), std::get<InputBuffer>(input).text(), out);
}

int codeStandardInput(const CodingCommand& command) {
    return withStandardStreams(
        [&](const CodeTables& tables, std::string_view message, FdSink& out) {
            const auto refusal = codeMessage(tables, command.code, message,
                                             [&out](std::string_view piece) { out.write(piece); });
            if (refusal) {
                // The report would only say the refusal again.
                printError(refusal->message);
                return kRefused;
            }
            const int status = outputStatus(out);
            if (status == 0 && command.rapport)
                printNotes(lossReportText(RapportPertes(tables, command.code, message)));
            return status;
        });
}

// Unknown groups do not change the exit code: the text is written all the same.
int decodeStandardInput(const DecodingCommand& command) {
    return withStandardStreams([&](const CodeTables& tables, std::string_view code, FdSink& out) {
        const Decoding decoding = decodeMessage(tables, command, code);
        out.write(decoding.decoded.text);
        const int status = outputStatus(out);
        if (status == 0)
            printNotes(decodingNotes(decoding));
        return status;
    });
}

int findKey(const TrouverCleCommand& command) {
    return withStandardStreams([&](const CodeTables& tables, std::string_view coded, FdSink& out) {
        for (const ShiftCandidate& candidate : ClassementDecalages(tables, coded, command.nombres))
            out.write(candidateLine(candidate));
        return outputStatus(out);
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = os::startProgram(argc, argv);
    const std::vector<std::string_view> args(words.begin(), words.end());
    const ParseResult parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        printError(error->message);
        std::fputs("Essayez « talvirance-cli --help ».\n", stderr);
        return kMisused;
    }
    struct Run {
        int operator()(const HelpCommand&) const { return printUsage(); }
        int operator()(const CleCommand& command) const { return printKeyShift(command); }
        int operator()(const CodingCommand& command) const { return codeStandardInput(command); }
        int operator()(const DecodingCommand& command) const {
            return decodeStandardInput(command);
        }
        int operator()(const TrouverCleCommand& command) const { return findKey(command); }
    };
    return std::visit(Run{}, std::get<Command>(parsed));
}
