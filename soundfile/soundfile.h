#pragma once

// Opening a recording in whatever format it comes (a phone's, a voice message's, an editor's)
// as the samples the recogniser reads.

#include "engine/sound/samples.h"

#include <filesystem>
#include <memory>
#include <string>

namespace talvirance {

// The recording in the file at `path`. Its error() says, in French, when the file cannot be
// read, what it is and how to convert it.
std::unique_ptr<SampleSource> openRecording(const std::filesystem::path& path);

// The recording held in `bytes` (standard input, read whole: a pipe cannot be read again).
std::unique_ptr<SampleSource> recordingOfBytes(std::string bytes);

} // namespace talvirance
