#include "cli/son.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/outputfile.h"
#include "cli/stream/input.h"
#include "cli/terminaltext.h"
#include "engine/sound/codesound.h"
#include "engine/sound/listening.h"
#include "engine/sound/wav.h"
#include "soundfile/soundfile.h"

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

// A pitch that moves by more than this is given as a range.
constexpr long kShownDriftHz = 20;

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

std::string heardNotes(const Ecoute& heard) {
    const long low = std::lround(heard.lowestToneHz);
    const long high = std::lround(heard.highestToneHz);
    std::string notes =
        "Tonalité : " +
        (high - low > kShownDriftHz ? std::to_string(low) + " à " + std::to_string(high)
                                    : std::to_string(std::lround(heard.toneHz))) +
        " Hz ; vitesse : " + std::to_string(std::lround(heard.wordsPerMinute)) +
        " mots par minute ; " +
        countText(heard.decoded.unknownCount, "groupe illisible", "groupes illisibles") + ".\n";
    if (heard.otherToneHz)
        notes += "Une autre tonalité, à " + std::to_string(std::lround(*heard.otherToneHz)) +
                 " Hz, porte moins de Morse : elle est laissée de côté.\n";
    return notes;
}

int runEcoute(Console& console, const CodeTables& tables, const EcouteCommand& command) {
    if (command.micro)
        return runEcouteMicro(console, tables, command);
    std::unique_ptr<SampleSource> recording;
    if (command.file == "-") {
        ReadResult read = readAll(0);
        if (read.error == 0)
            read.error = finishReading(read.input);
        if (read.error != 0) {
            console.error("lecture de l'entrée standard impossible : " + errorText(read.error));
            return kInputOutputError;
        }
        recording = recordingOfBytes(std::string(read.input.text()));
    } else {
        // A folder opens as a stream here and would be read as a file that is no sound.
        std::error_code ignored;
        if (fs::is_directory(pathOf(command.file), ignored)) {
            console.error("lecture de " + cli::quoted(command.file) +
                          " impossible : " + errorText(EISDIR));
            return kInputOutputError;
        }
        // Opened here first for the system's own reason when it cannot be.
        if (!std::ifstream(pathOf(command.file), std::ios::binary)) {
            console.error("lecture de " + cli::quoted(command.file) +
                          " impossible : " + errorText(errno));
            return kInputOutputError;
        }
        recording = openRecording(pathOf(command.file));
    }
    const EcouteResult result = Ecouter(tables, *recording);
    const std::string name = command.file == "-" ? "entrée standard" : cli::quoted(command.file);
    if (!result.ecoute) {
        console.error(name + " : " + result.error);
        return kMisused;
    }
    const Ecoute& heard = *result.ecoute;
    if (!heard.heard) {
        console.error(name + " : " + std::string(kNoMorseHeard));
        return kRefused;
    }
    console.print(command.morse ? heard.morse : heard.decoded.text);
    if (!console.outputFailed())
        console.note(heardNotes(heard));
    return kSucceeded;
}

} // namespace talvirance::cli
