#include "cli/son.h"

#include "cli/exitcodes.h"
#include "cli/outputfile.h"
#include "engine/sound/codesound.h"
#include "engine/sound/wav.h"

#include <optional>
#include <string>

namespace talvirance::cli {
namespace {

// Writes the WAV file whole or not at all (OutputFile).
std::optional<std::string> writeFile(const std::string& path, const CodeSound& sound) {
    OutputFile file(path);
    if (file.openError())
        return file.openError();
    (void)sound.writeWav([&file](std::string_view bytes) { file.write(bytes); });
    return file.commit();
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

} // namespace talvirance::cli
