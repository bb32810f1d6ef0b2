/*
 * Names a sound file's format from its first bytes and words the French message for a file that
 * cannot be read. startOfStream() takes the bytes, formatOfStart() compares them with a table of
 * signatures, and unreadableRecording() uses the name to tell an unknown format from an
 * unsupported or a damaged one.
 */
#include "soundfile/formats.h"

namespace talvirance {

namespace {

// The bytes to find at `offset`: "ftyp" at 4 needs a start of at least 8 bytes to match.
struct Signature {
    std::size_t offset;
    std::string_view bytes;
    const char* format;
};

// The formats phones, voice messages and sound editors give.
constexpr Signature kSignatures[] = {
    {0, "RIFF", "WAV"},
    {0, "RF64", "WAV"},
    {0, "fLaC", "FLAC"},
    {0, "OggS", "Ogg (Vorbis ou Opus)"},
    {0, "ID3", "MP3"},
    {0, "\xFF\xFB", "MP3"},
    {0, "\xFF\xF3", "MP3"},
    {0, "\xFF\xF2", "MP3"},
    {4, "ftyp", "M4A/AAC"},
    {0, "\xFF\xF1", "AAC"},
    {0, "\xFF\xF9", "AAC"},
    {0, "#!AMR", "AMR"},
    {0, "\x1A\x45\xDF\xA3", "WebM/Matroska"},
    {0, "FORM", "AIFF"},
    {0, "caff", "CAF"},
    {0, "0&\xB2\x75", "WMA"},
};

// Enough for the longest signature and its offset.
constexpr std::size_t kSignatureBytes = 16;

} // namespace

std::string startOfStream(std::istream& in) {
    std::string start(kSignatureBytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the 16 bytes asked for sets the fail bit, and seekg would do nothing
    // until it is cleared.
    in.clear();
    in.seekg(0);
    return start;
}

std::string formatOfStart(std::string_view start) {
    for (const Signature& s : kSignatures)
        if (start.size() >= s.offset + s.bytes.size() &&
            start.substr(s.offset, s.bytes.size()) == s.bytes)
            return s.format;
    return {};
}

std::string unreadableRecording(const std::string& format, const std::string& detail) {
    std::string text;
    if (format.empty())
        text = "Ce fichier n'est pas un son que le programme sait lire";
    else if (!formatIsRead(format))
        text = "Ce fichier est au format " + format + ", que le programme ne lit pas";
    else
        text = "Ce fichier au format " + format + " n'a pas pu être lu" +
               (detail.empty() ? " : il est sans doute abîmé ou coupé" : "");
    // The decoder's own words, when there are any, take the place of the guess that the file is
    // damaged.
    if (!detail.empty())
        text += " (" + detail + ")";
    return text + ". Formats lus : " + kFormatsRead +
           ". Convertissez-le en WAV, par exemple avec « ffmpeg -i FICHIER son.wav » ou Audacity.";
}

} // namespace talvirance
