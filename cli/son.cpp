#include "cli/son.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/outputfile.h"
#include "cli/terminaltext.h"
#include "engine/sound/codesound.h"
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
std::optional<std::string> writeFile(const std::string& path, const CodeSound& sound) {
    OutputFile file(path);
    if (file.openError())
        return file.openError();
    (void)sound.writeWav([&file](std::string_view bytes) { file.write(bytes); });
    return file.commit();
}

std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count <= 1 ? one : many);
}

} // namespace

// The message or its code is handed over in pieces, so that neither it nor its sound is held
// whole, and the sound's length is known before anything is written.
int runSon(Console& console, const CodeTables& tables, const SonCommand& command,
           std::string_view input) {
    const auto handCode = [&](const Sink& sink) {
        if (command.texte) {
            (void)ValiderMorse(tables, input, command.look, sink);
            return;
        }
        for (std::size_t at = 0; at < input.size(); at += kChunkSize)
            sink(input.substr(at, kChunkSize));
    };
    const CodeSound sound(tables, handCode, command.look,
                          cadenceOf(command.wordsPerMinute, command.farnsworthWpm),
                          {.sampleRate = command.sampleRate, .toneHz = command.toneHz});
    if (sound.skipped() > 0)
        console.note(countText(sound.skipped(), "caractère ignoré", "caractères ignorés") +
                     " : ni signes ni séparateurs du Morse.\n");
    // Too long a sound is a message the command cannot take, whether written to a file or not.
    if (sound.totalSamples() > kMaxWavSamples) {
        console.error(std::string(kWavTooLong));
        return kMisused;
    }
    if (command.output.empty()) {
        (void)sound.writeWav([&console](std::string_view bytes) { console.print(bytes); });
        return kSucceeded;
    }
    if (const std::optional<std::string> error = writeFile(command.output, sound)) {
        console.error(*error);
        return kInputOutputError;
    }
    return kSucceeded;
}

int runEcoute(Console& console, const CodeTables& tables, const EcouteCommand& command) {
    // A folder opens as a stream here and would be read as a file that is no WAV.
    std::error_code ignored;
    if (fs::is_directory(pathOf(command.file), ignored)) {
        console.error("lecture de " + cli::quoted(command.file) +
                      " impossible : " + errorText(EISDIR));
        return kInputOutputError;
    }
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
