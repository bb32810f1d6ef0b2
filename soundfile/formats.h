#pragma once

// What a sound file is, from its first bytes, to say so when it cannot be read.

#include <istream>
#include <string>
#include <string_view>

namespace talvirance {

// The name of the format whose signature `start` (the file's first bytes) begins with, such
// as "M4A/AAC"; empty when it is none we know.
std::string formatOfStart(std::string_view start);

// The first bytes of `in`, enough for formatOfStart; `in` is put back at its start. Empty for
// an empty file.
std::string startOfStream(std::istream& in);

// What an empty file is said to be.
inline constexpr const char* kEmptyRecording = "Le fichier est vide.";

// The formats this build reads, to say so: each way of decoding defines it.
extern const char* const kFormatsRead;

// Whether `format` (a name formatOfStart gives) is one of those: a file of such a format that
// cannot be read is broken, not of an unknown kind.
bool formatIsRead(const std::string& format);

// The file names of those formats, as an open dialog's filter wants them ("*.wav *.mp3").
extern const char* const kRecordingPatterns;

// Why the recording cannot be read, in French, with how to convert it: `format` from
// formatOfStart, `detail` what the decoder said (may be empty).
std::string unreadableRecording(const std::string& format, const std::string& detail);

} // namespace talvirance
