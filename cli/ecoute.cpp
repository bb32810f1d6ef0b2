/*
 * Listens to a recording and prints the Morse or the text heard, then a note on its tone and
 * speed. runEcoute gets a sample source from standard input or a file, passes it to Ecouter and
 * sorts the outcome: input that cannot be read, input that is no usable sound, and sound without
 * Morse each have their own exit code.
 */
#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/son.h"
#include "cli/stream/input.h"
#include "cli/terminaltext.h"
#include "engine/sound/listening.h"
#include "soundfile/soundfile.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace talvirance::cli {
namespace {

namespace fs = std::filesystem;

// Going through u8string tells the path that the bytes are UTF-8. A plain string would be read in
// the system's narrow encoding, which on Windows may garble accented names.
fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A pitch that moves by more than this is given as a range.
constexpr long kShownDriftHz = 20;

} // namespace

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
    // The microphone has its own path, taken before `file` is looked at.
    if (command.micro)
        return runEcouteMicro(console, tables, command);
    std::unique_ptr<SampleSource> recording;
    if (command.file == "-") {
        ReadResult read = readAll(0);
        // Finishing can fail too, so its error joins that of the read and one test covers both.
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
        // If the check itself fails it answers false, and the opening below finds the reason.
        if (fs::is_directory(pathOf(command.file), ignored)) {
            // The cli:: prefix keeps std::quoted, which a std::string argument can bring in, out
            // of the overload choice.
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
