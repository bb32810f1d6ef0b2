/*
 * Wraps a file or a string of bytes in an input stream and hands it over, ownership included, to
 * recordingOfStream.
 */
#include "soundfile/soundfile.h"

#include "soundfile/streamsource.h"
#include "soundfile/unreadable.h"

#include <fstream>
#include <sstream>

namespace talvirance {

std::unique_ptr<SampleSource> openRecording(const std::filesystem::path& path) {
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    // A failed open still gives a source rather than null, its error() carrying the reason.
    if (!*in)
        return std::make_unique<UnreadableSource>("Le fichier ne peut pas être ouvert.");
    return recordingOfStream(std::move(in));
}

std::unique_ptr<SampleSource> recordingOfBytes(std::string bytes) {
    return recordingOfStream(std::make_unique<std::istringstream>(std::move(bytes)));
}

} // namespace talvirance
