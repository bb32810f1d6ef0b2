#include "cli/son.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/outputfile.h"
#include "cli/terminaltext.h"
#include "engine/sound/listening.h"
#include "engine/sound/wav.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace talvirance::cli {
namespace {

namespace fs = std::filesystem;

fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Writes the WAV file whole or not at all (OutputFile).
std::optional<std::string> writeFile(const std::string& path, ToneGenerator& generator) {
    OutputFile file(path);
    if (file.openError())
        return file.openError();
    if (std::optional<std::string> tooLong =
            writeWav(generator, [&file](std::string_view bytes) { file.write(bytes); }))
        return tooLong;
    return file.commit();
}

std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count <= 1 ? one : many);
}

} // namespace

int runSon(Console& console, const CodeTables& tables, const SonCommand& command,
           std::string_view input) {
    const std::string code =
        command.texte ? ValiderMorse(tables, input, command.look).text : std::string(input);
    const Rhythm rhythm = rhythmOf(tables, code, command.look);
    ToneGenerator generator(rhythm, cadenceOf(command.wordsPerMinute, command.farnsworthWpm),
                            {.sampleRate = command.sampleRate, .toneHz = command.toneHz});
    if (rhythm.skipped > 0)
        console.note(countText(rhythm.skipped, "caractère ignoré", "caractères ignorés") +
                     " : ni signes ni séparateurs du Morse.\n");
    const std::optional<std::string> error =
        command.output.empty()
            ? writeWav(generator, [&console](std::string_view bytes) { console.print(bytes); })
            : writeFile(command.output, generator);
    if (error) {
        console.error(*error);
        return command.output.empty() ? kMisused : kInputOutputError;
    }
    return kSucceeded;
}

int runEcoute(Console& console, const CodeTables& tables, const EcouteCommand& command) {
    std::ifstream in(pathOf(command.file), std::ios::binary);
    if (!in) {
        console.error("lecture de " + cli::quoted(command.file) +
                      " impossible : " + errorText(errno));
        return kInputOutputError;
    }
    const EcouteResult result = Ecouter(tables, in);
    if (!result.ecoute) {
        console.error(cli::quoted(command.file) + " : " + result.error);
        return kMisused;
    }
    const Ecoute& heard = *result.ecoute;
    console.print(command.morse ? heard.morse : heard.decoded.text);
    if (!console.outputFailed())
        console.note(
            "Tonalité : " + std::to_string(std::lround(heard.toneHz)) + " Hz ; vitesse : " +
            std::to_string(std::lround(heard.wordsPerMinute)) + " mots par minute ; " +
            countText(heard.decoded.unknownCount, "groupe illisible", "groupes illisibles") +
            ".\n");
    return kSucceeded;
}

} // namespace talvirance::cli
