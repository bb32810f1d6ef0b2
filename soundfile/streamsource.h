#pragma once
// What each way of decoding gives: the recording read from a stream. The build has one of them
// (libsndfile's, or the engine's WAV reader alone); soundfile.cpp opens files and bytes on it.

#include "engine/sound/samples.h"

#include <istream>
#include <memory>

namespace talvirance {

std::unique_ptr<SampleSource> recordingOfStream(std::unique_ptr<std::istream> in);

} // namespace talvirance
