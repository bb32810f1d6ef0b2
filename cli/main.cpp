// talvirance-cli: the five codes of Talvirance on standard input and output, and the shift of
// a scout key. See usage.cpp for the commands.

#include "cli/arguments.h"
#include "cli/coding.h"
#include "cli/fdsink.h"
#include "cli/input.h"
#include "cli/usage.h"
#include "cli/utf8.h"
#include "engine/cle.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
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
    std::printf("--decalage %s%s\n", result.settings->decalage.c_str(),
                result.settings->nombres ? " --nombres" : "");
    return std::fflush(stdout) == 0 ? 0 : kInputOutputError;
}

int codeStandardInput(const CodingCommand& command) {
    const ReadResult read = readAll(STDIN_FILENO);
    if (read.error != 0) {
        printError(std::string("lecture de l'entrée standard impossible : ") +
                   std::strerror(read.error));
        return kInputOutputError;
    }
    const std::string_view message = read.input.text();
    // Checked whole before anything is written, so that a bad input leaves stdout empty.
    if (const auto offset = firstInvalidUtf8(message)) {
        printError("l'entrée n'est pas du texte UTF-8 valide : octet invalide à la position " +
                   std::to_string(*offset) + " (la première position est 0)");
        return kMisused;
    }
    FdSink out(STDOUT_FILENO);
    const auto refusal = codeMessage(CodeTables::built(), command, message,
                                     [&out](std::string_view piece) { out.write(piece); });
    if (refusal) {
        printError(refusal->message);
        return kRefused;
    }
    if (out.error() != 0) {
        printError(std::string("écriture sur la sortie standard impossible : ") +
                   std::strerror(out.error()));
        return kInputOutputError;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // System error texts in the user's language; nothing else here depends on the locale.
    std::setlocale(LC_MESSAGES, "");
    const std::vector<std::string_view> args(argv + 1, argv + argc);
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
    };
    return std::visit(Run{}, std::get<Command>(parsed));
}
