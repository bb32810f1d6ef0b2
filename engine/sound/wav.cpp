/*
 * Writes generated tones as mono 16-bit PCM WAV and reads 8 or 16-bit PCM WAV back as mono floats.
 * Writing sends the header first, then blocks of samples turned into little-endian bytes, to a
 * callback. Reading walks the chunks once at construction, noting the format and where the sound
 * starts, and then hands out frames until a countdown reaches zero. The first failure is kept as a
 * French message and sets that countdown to zero, so a reader in error simply gives no more
 * samples; callers tell this from a normal end by the error text.
 */
#include "engine/sound/wav.h"

#include <algorithm>
#include <array>

namespace talvirance {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
// With this tag the real format stands further on in the chunk, in the first two bytes of the
// sub-format at offset 24.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kFmtPcmSize = 16;
constexpr std::uint32_t kFmtExtensibleSize = 40;
// The data size of a file written to a pipe, whose length was not known.
constexpr std::uint32_t kUnknownDataSize = 0xFFFFFFFF;
constexpr std::size_t kWriteBlock = 4096; // samples
// A multiple of 1, 2 and 4, the frame sizes accepted, so a full block holds whole frames.
constexpr std::size_t kReadBlockBytes = 16384;

// Appends the low `bytes` bytes of `value`, lowest first: 44100 (0xAC44) over 4 bytes gives 44 AC
// 00 00.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Takes the highest byte first and shifts it up, so 44 AC gives 0xAC44, 44100. The cast to
// unsigned char matters: a negative char would set all the upper bits. `count` is at most 4.
std::uint32_t littleEndian(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::string number(std::uint64_t n) {
    return std::to_string(n);
}

} // namespace

std::string wavHeader(int sampleRate, std::uint64_t samples) {
    // Capped before doubling, so that the byte count is worked out from no more than
    // kMaxWavSamples.
    const auto dataBytes = static_cast<std::uint32_t>(std::min(samples, kMaxWavSamples) * 2);
    std::string header = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's head make 36. For 1000 samples it is 2036, in a file of 2044 bytes.
    putLittleEndian(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    putLittleEndian(header, kFmtPcmSize, 4);
    putLittleEndian(header, kFormatPcm, 2);
    putLittleEndian(header, 1, 2); // mono
    putLittleEndian(header, static_cast<std::uint32_t>(sampleRate), 4);
    putLittleEndian(header, static_cast<std::uint32_t>(sampleRate) * 2, 4); // bytes per second
    putLittleEndian(header, 2, 2);                                          // bytes per frame
    putLittleEndian(header, 16, 2);                                         // bits per sample
    header += "data";
    putLittleEndian(header, dataBytes, 4);
    return header;
}

// The view returned points into `bytes`, so it lasts only until the next call with the same
// buffer. `bytes` must already hold two bytes per sample, as it is not grown here.
std::string_view littleEndianSamples(std::span<const std::int16_t> samples, std::string& bytes) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto value = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(value >> 8);
    }
    return std::string_view(bytes).substr(0, 2 * samples.size());
}

std::optional<std::string> writeWav(ToneGenerator& generator,
                                    const std::function<void(std::string_view)>& out) {
    // Checked before anything is sent, so a refusal leaves the output untouched.
    if (generator.totalSamples() > kMaxWavSamples)
        return std::string(kWavTooLong);
    // The header announces the whole sound, so generation has to start from its first sample
    // wherever the generator stood.
    generator.seek(0);
    out(wavHeader(generator.sampleRate(), generator.totalSamples()));
    std::array<std::int16_t, kWriteBlock> samples;
    std::string bytes(kWriteBlock * 2, '\0');
    while (const std::size_t count = generator.generate(samples))
        out(littleEndianSamples(std::span(samples).first(count), bytes));
    return std::nullopt;
}

WavReader::WavReader(std::istream& in)
    : in_(in) {
    readHeader();
}

// Keeps the first reason, since later ones may only follow from it, and ends the sound for read().
void WavReader::fail(std::string reason) {
    if (error_.empty())
        error_ = std::move(reason);
    framesLeft_ = 0;
}

// Goes from chunk to chunk until `data`, which ends the walk; unknown chunks are skipped. `pos` is
// the offset in the file of the next unread chunk part, and each size is checked against the bytes
// that remain before it is used.
void WavReader::readHeader() {
    // The length is found by seeking to the end; a stream that cannot seek, such as a pipe, fails
    // here.
    in_.seekg(0, std::ios::end);
    const std::streamoff length = in_.tellg();
    in_.seekg(0, std::ios::beg);
    if (length < 0 || !in_)
        return fail("Le son doit pouvoir être relu depuis son début : donnez un fichier, pas "
                    "un tube.");
    if (length == 0)
        return fail("Le fichier est vide.");
    std::array<char, 12> riff{};
    if (!in_.read(riff.data(), riff.size()) || std::string_view(riff.data(), 4) != "RIFF" ||
        std::string_view(riff.data() + 8, 4) != "WAVE")
        return fail("Ce fichier n'est pas un fichier WAV (l'en-tête RIFF WAVE manque).");

    bool haveFormat = false;
    int blockAlign = 0;
    std::streamoff pos = riff.size();
    while (true) {
        std::array<char, 8> chunk{};
        if (length - pos < static_cast<std::streamoff>(chunk.size()) ||
            !in_.read(chunk.data(), chunk.size()))
            return fail(haveFormat ? "Le fichier WAV ne contient pas de son (pas de bloc « data »)."
                                   : "Le fichier WAV est tronqué : son format manque.");
        const std::string_view id(chunk.data(), 4);
        const std::uint32_t size = littleEndian(chunk.data() + 4, 4);
        pos += chunk.size();
        const std::streamoff rest = length - pos;
        if (id == "data") {
            if (!haveFormat)
                return fail("Le fichier WAV est mal formé : le son vient avant son format.");
            std::uint64_t bytes = size;
            if (size == kUnknownDataSize)
                bytes = static_cast<std::uint64_t>(rest);
            else if (static_cast<std::streamoff>(size) > rest)
                return fail("Le fichier WAV est tronqué : son en-tête annonce " + number(size) +
                            " octets de son, le fichier n'en contient que " + number(rest) + ".");
            // The division drops an incomplete last frame: 7 bytes at 4 per frame give 1 frame.
            // `blockAlign` is not zero here, because `haveFormat` is set only once it has matched
            // the channels and the sample size.
            format_.frames = bytes / static_cast<std::uint64_t>(blockAlign);
            if (format_.frames == 0)
                return fail("Le fichier WAV ne contient aucun son.");
            dataStart_ = pos;
            framesLeft_ = format_.frames;
            return;
        }
        if (static_cast<std::streamoff>(size) > rest)
            return fail("Le fichier WAV est tronqué : un bloc dépasse la fin du fichier.");
        if (id == "fmt ") {
            if (size < kFmtPcmSize)
                return fail("Le fichier WAV est mal formé : son bloc de format est trop court.");
            // Only the fields read below: a chunk may claim any size up to 4 GB.
            std::array<char, kFmtExtensibleSize> fmt{};
            in_.read(fmt.data(), std::min<std::streamsize>(size, fmt.size()));
            std::uint16_t tag = static_cast<std::uint16_t>(littleEndian(fmt.data(), 2));
            if (tag == kFormatExtensible && size >= kFmtExtensibleSize)
                tag = static_cast<std::uint16_t>(littleEndian(fmt.data() + 24, 2));
            format_.channels = static_cast<int>(littleEndian(fmt.data() + 2, 2));
            // The top bit is dropped so that the rate is never negative as an int.
            format_.sampleRate = static_cast<int>(littleEndian(fmt.data() + 4, 4) & 0x7FFFFFFF);
            const std::uint32_t byteRate = littleEndian(fmt.data() + 8, 4);
            blockAlign = static_cast<int>(littleEndian(fmt.data() + 12, 2));
            format_.bitsPerSample = static_cast<int>(littleEndian(fmt.data() + 14, 2));
            if (tag != kFormatPcm)
                return fail("Le fichier WAV n'est pas en PCM (format " + number(tag) +
                            ") : seuls les sons PCM de 8 ou 16 bits sont lus.");
            if (format_.bitsPerSample != 8 && format_.bitsPerSample != 16)
                return fail("Le fichier WAV est en " + number(format_.bitsPerSample) +
                            " bits : seuls les sons de 8 ou 16 bits sont lus.");
            if (format_.channels != 1 && format_.channels != 2)
                return fail("Le fichier WAV a " + number(format_.channels) +
                            " canaux : seuls les sons mono ou stéréo sont lus.");
            if (format_.sampleRate < kMinReadRate || format_.sampleRate > kMaxReadRate)
                return fail("La fréquence d'échantillonnage du fichier WAV (" +
                            number(format_.sampleRate) + " Hz) n'est pas prise en charge (de " +
                            number(kMinReadRate) + " à " + number(kMaxReadRate) + " Hz).");
            // Stereo at 16 bits needs 2 * 16 / 8 = 4 bytes per frame, and at 44100 Hz 176400 bytes
            // per second. read() works out its frame size from channels and bits, so this keeps it
            // in step with the frame count taken from `blockAlign`.
            if (blockAlign != format_.channels * format_.bitsPerSample / 8 ||
                byteRate != static_cast<std::uint32_t>(format_.sampleRate) *
                                static_cast<std::uint32_t>(blockAlign))
                return fail("L'en-tête du fichier WAV est incohérent : la taille des "
                            "échantillons ne correspond pas au format annoncé.");
            haveFormat = true;
        }
        // Chunks are padded to an even size.
        pos += size + (size & 1);
        // An absolute seek, so it does not matter how much of the chunk was read.
        in_.seekg(pos);
        if (!in_)
            return fail("Le fichier WAV est tronqué : un bloc dépasse la fin du fichier.");
    }
}

// A reader in error stays so. Otherwise the stream's flags are cleared first, because seekg does
// nothing while the fail bit is set.
void WavReader::rewind() {
    if (!error_.empty())
        return;
    in_.clear();
    in_.seekg(dataStart_);
    framesLeft_ = format_.frames;
}

// May give fewer frames than asked before the end, at most 4096 per call for 16-bit stereo, so
// callers go on until it returns 0. An empty `mono` also gives 0.
std::size_t WavReader::read(std::span<float> mono) {
    const int bytesPerSample = format_.bitsPerSample / 8;
    const std::size_t frameBytes = static_cast<std::size_t>(format_.channels * bytesPerSample);
    if (framesLeft_ == 0 || frameBytes == 0)
        return 0;
    // The limit of `framesLeft_` keeps chunks that follow the sound from being read as samples.
    const std::size_t frames = static_cast<std::size_t>(
        std::min<std::uint64_t>({framesLeft_, mono.size(), kReadBlockBytes / frameBytes}));
    buffer_.resize(frames * frameBytes);
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    const auto got = static_cast<std::size_t>(in_.gcount()) / frameBytes;
    // Averaging rather than adding keeps two loud channels within -1..1.
    const float scale = 1.0f / static_cast<float>(format_.channels);
    for (std::size_t f = 0; f < got; ++f) {
        float sum = 0;
        for (int c = 0; c < format_.channels; ++c) {
            const char* p =
                buffer_.data() + f * frameBytes + static_cast<std::size_t>(c * bytesPerSample);
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 about 0.992.
            // 16-bit ones are signed: -32768 gives -1.
            sum +=
                bytesPerSample == 1
                    ? (static_cast<float>(static_cast<unsigned char>(*p)) - 128.0f) / 128.0f
                    : static_cast<float>(static_cast<std::int16_t>(littleEndian(p, 2))) / 32768.0f;
        }
        mono[f] = sum * scale;
    }
    framesLeft_ -= got;
    // The frames that did arrive are still returned; the next call gives 0 and error() tells why.
    if (got < frames)
        fail("Le fichier WAV est tronqué : il s'arrête avant la fin de son son.");
    return got;
}

} // namespace talvirance
