// Recordings read on Windows through Media Foundation, Windows' own decoders: what Windows
// plays, this reads (MP3, M4A/AAC, WAV of any width and float, FLAC from Windows 10 on, and
// whatever codec extensions the user has added), with no library to ship. The 8- and 16-bit
// WAV files of the engine's own reader stay with it, which says precisely what is wrong with a
// broken one, a cut one included.
//
// COM and Media Foundation are started by each recording on the thread that opens it, which
// is the thread that reads it (the window reads recordings on a worker of their own).
// Media Foundation's DLLs are loaded when first needed, not linked: the N editions of Windows
// come without them, and there the program must still start and read its WAV files.

#include "engine/sound/wav.h"
#include "engine/sound/wavsource.h"
#include "soundfile/formats.h"
#include "soundfile/streamsource.h"

#include <algorithm>
#include <optional>
#include <vector>
#include <windows.h>
// After windows.h, whose types they use.
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <shlwapi.h>
#include <wrl/client.h>

namespace talvirance {

const char* const kFormatsRead = "WAV, MP3, M4A/AAC, FLAC (Windows 10 et plus), et les formats "
                                 "qu'ajoutent les extensions multimédias de Windows";
const char* const kRecordingPatterns = "*.wav *.mp3 *.m4a *.aac *.flac *.ogg *.oga *.opus";

bool formatIsRead(const std::string& format) {
    for (const char* read : {"WAV", "MP3", "M4A/AAC", "AAC", "FLAC", "Ogg (Vorbis ou Opus)"})
        if (format == read)
            return true;
    return false;
}

namespace {

using Microsoft::WRL::ComPtr;

constexpr DWORD kAudio = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);

// The few functions of Media Foundation's DLLs the reader calls; the rest are COM methods.
struct MediaFoundation {
    HRESULT(WINAPI* startup)(ULONG, DWORD) = nullptr;
    HRESULT(WINAPI* shutdown)() = nullptr;
    HRESULT(WINAPI* createMediaType)(IMFMediaType**) = nullptr;
    HRESULT(WINAPI* byteStreamOnStream)(IStream*, IMFByteStream**) = nullptr;
    HRESULT(WINAPI* readerFromByteStream)
    (IMFByteStream*, IMFAttributes*, IMFSourceReader**) = nullptr;

    bool loaded() const {
        return startup && shutdown && createMediaType && byteStreamOnStream && readerFromByteStream;
    }
};

template <typename Function> void find(HMODULE module, const char* name, Function& function) {
    // Through a generic function pointer: GetProcAddress's type is none of them.
    if (module)
        function =
            reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Loaded once for the whole run, and kept.
const MediaFoundation& mediaFoundation() {
    static const MediaFoundation functions = [] {
        MediaFoundation f;
        const HMODULE platform =
            LoadLibraryExW(L"mfplat.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        const HMODULE readers =
            LoadLibraryExW(L"mfreadwrite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        find(platform, "MFStartup", f.startup);
        find(platform, "MFShutdown", f.shutdown);
        find(platform, "MFCreateMediaType", f.createMediaType);
        find(platform, "MFCreateMFByteStreamOnStream", f.byteStreamOnStream);
        find(readers, "MFCreateSourceReaderFromByteStream", f.readerFromByteStream);
        return f;
    }();
    return functions;
}

// What the source resolver is told the bytes are, as a file name and a MIME type: Windows
// picks a decoder by them rather than by the bytes.
struct Hint {
    const char* format;
    const wchar_t* name;
    const wchar_t* mime;
};

constexpr Hint kHints[] = {
    {"WAV", L"son.wav", L"audio/wav"},
    {"MP3", L"son.mp3", L"audio/mpeg"},
    {"M4A/AAC", L"son.m4a", L"audio/mp4"},
    {"AAC", L"son.aac", L"audio/aac"},
    {"FLAC", L"son.flac", L"audio/flac"},
    {"Ogg (Vorbis ou Opus)", L"son.ogg", L"audio/ogg"},
    {"WebM/Matroska", L"son.webm", L"audio/webm"},
    {"WMA", L"son.wma", L"audio/x-ms-wma"},
    {"AMR", L"son.amr", L"audio/amr"},
    {"AIFF", L"son.aiff", L"audio/aiff"},
};

constexpr const char* kNoDecoder = "Windows n'a pas de décodeur pour ce son";

// The stream's bytes in a stream of Windows' own, which Media Foundation reads; null when
// they cannot all be copied.
ComPtr<IStream> inMemory(std::istream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0);
    ComPtr<IStream> memory;
    memory.Attach(SHCreateMemStream(nullptr, 0));
    ULARGE_INTEGER size{};
    size.QuadPart = static_cast<ULONGLONG>(length);
    // Sized first, so that it does not grow block by block.
    if (!memory || length <= 0 || FAILED(memory->SetSize(size)))
        return {};
    std::vector<char> block(1 << 20);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        const auto count = static_cast<ULONG>(in.gcount());
        ULONG written = 0;
        if (FAILED(memory->Write(block.data(), count, &written)) || written != count)
            return {};
    }
    const LARGE_INTEGER start{};
    if (FAILED(memory->Seek(start, STREAM_SEEK_SET, nullptr)))
        return {};
    return memory;
}

class MediaFoundationSource : public SampleSource {
public:
    explicit MediaFoundationSource(std::unique_ptr<std::istream> in)
        : in_(std::move(in)) {
        const std::string start = startOfStream(*in_);
        if (start.empty()) {
            error_ = kEmptyRecording;
            return;
        }
        format_ = formatOfStart(start);
        if (format_ == "WAV" && readsAsEngineWav())
            return;
        if (!mf_.loaded()) {
            error_ =
                unreadableRecording(format_, "ce Windows n'a pas Media Foundation, que les "
                                             "éditions N reçoivent avec le Media Feature Pack");
            return;
        }
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // A thread already in COM (the window's, single-threaded) is fine as it is.
        comStarted_ = SUCCEEDED(com);
        mfStarted_ = SUCCEEDED(mf_.startup(MF_VERSION, MFSTARTUP_LITE));
        const ComPtr<IStream> memory = mfStarted_ ? inMemory(*in_) : nullptr;
        in_.reset();
        if (!memory || FAILED(mf_.byteStreamOnStream(memory.Get(), &bytes_))) {
            error_ = unreadableRecording(format_, {});
            return;
        }
        hint();
        error_ = openReader();
    }

    ~MediaFoundationSource() override {
        reader_.Reset();
        bytes_.Reset();
        if (mfStarted_)
            mf_.shutdown();
        if (comStarted_)
            CoUninitialize();
    }

    int sampleRate() const override { return wav_ ? wav_->sampleRate() : rate_; }

    std::size_t read(std::span<float> mono) override {
        if (wav_)
            return wav_->read(mono);
        std::size_t got = 0;
        while (got < mono.size() && error_.empty()) {
            if (next_ == pending_.size() && !decodeMore())
                break;
            const std::size_t count = std::min(mono.size() - got, pending_.size() - next_);
            std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(next_), count,
                        mono.begin() + static_cast<std::ptrdiff_t>(got));
            next_ += count;
            got += count;
        }
        handedOut_ += got;
        return got;
    }

    // A reader opened again from the first byte: seeking a decoder back is less sure.
    void rewind() override {
        if (wav_)
            return wav_->rewind();
        if (!error_.empty())
            return;
        error_ = openReader();
        if (!error_.empty())
            error_ = "L'enregistrement ne peut pas être relu depuis son début.";
    }

    std::string error() const override { return wav_ ? wav_->error() : error_; }

private:
    // Whether the engine's reader takes the file: a sound WAV, or an 8- or 16-bit one it can
    // say is broken. Other WAV files (24-bit, float...) go to Windows.
    bool readsAsEngineWav() {
        wav_.emplace(*in_);
        const WavFormat& wav = wav_->format();
        if (wav_->error().empty() ||
            ((wav.bitsPerSample == 8 || wav.bitsPerSample == 16) && wav.channels <= 2))
            return true;
        wav_.reset();
        in_->clear();
        in_->seekg(0);
        return false;
    }

    void hint() {
        ComPtr<IMFAttributes> attributes;
        if (FAILED(bytes_.As(&attributes)))
            return;
        for (const Hint& h : kHints)
            if (format_ == h.format) {
                attributes->SetString(MF_BYTESTREAM_ORIGIN_NAME, h.name);
                attributes->SetString(MF_BYTESTREAM_CONTENT_TYPE, h.mime);
            }
    }

    // A reader from the first byte, decoding the first audio stream to 32-bit float; empty or
    // the reason it cannot.
    std::string openReader() {
        reader_.Reset();
        pending_.clear();
        next_ = 0;
        ended_ = false;
        if (FAILED(bytes_->SetCurrentPosition(0)) ||
            FAILED(mf_.readerFromByteStream(bytes_.Get(), nullptr, &reader_)))
            return unreadableRecording(format_, {});
        reader_->SetStreamSelection(static_cast<DWORD>(MF_SOURCE_READER_ALL_STREAMS), FALSE);
        ComPtr<IMFMediaType> wanted;
        if (FAILED(reader_->SetStreamSelection(kAudio, TRUE)))
            return unreadableRecording(format_, "aucune piste de son");
        if (FAILED(mf_.createMediaType(&wanted)) ||
            FAILED(wanted->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio)) ||
            FAILED(wanted->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_Float)) ||
            FAILED(reader_->SetCurrentMediaType(kAudio, nullptr, wanted.Get())))
            return unreadableRecording(format_, kNoDecoder);
        rate_ = 0;
        handedOut_ = 0;
        if (std::string why = takeOutputType(); !why.empty())
            return why;
        if (!decodeMore())
            return error_.empty() ? "L'enregistrement ne contient aucun son." : error_;
        return {};
    }

    // The decoder's output as it is now: its rate and channels. A decoder may change them once
    // it has seen the first frames (an HE-AAC stream doubles its rate), but not once samples
    // have been handed out at the first rate.
    std::string takeOutputType() {
        ComPtr<IMFMediaType> given;
        UINT32 rate = 0, channels = 0, bits = 0;
        if (FAILED(reader_->GetCurrentMediaType(kAudio, &given)) ||
            FAILED(given->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &rate)) ||
            FAILED(given->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &channels)) ||
            FAILED(given->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits)) || bits != 32)
            return unreadableRecording(format_, kNoDecoder);
        if (rate < static_cast<UINT32>(kMinReadRate) || rate > static_cast<UINT32>(kMaxReadRate))
            return "La fréquence d'échantillonnage de l'enregistrement (" + std::to_string(rate) +
                   " Hz) n'est pas prise en charge (de " + std::to_string(kMinReadRate) + " à " +
                   std::to_string(kMaxReadRate) + " Hz).";
        if (channels < 1)
            return "L'enregistrement n'a aucun canal.";
        if (handedOut_ > 0 && static_cast<int>(rate) != rate_)
            return "La fréquence d'échantillonnage de l'enregistrement change en cours de route.";
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        return {};
    }

    // The next decoded block into pending_, the channels averaged; false at the end.
    bool decodeMore() {
        pending_.clear();
        next_ = 0;
        while (!ended_ && pending_.empty()) {
            DWORD flags = 0;
            LONGLONG time = 0;
            ComPtr<IMFSample> sample;
            if (FAILED(reader_->ReadSample(kAudio, 0, nullptr, &flags, &time, &sample))) {
                error_ = "L'enregistrement est abîmé : sa lecture s'arrête avant sa fin.";
                return false;
            }
            ended_ = (flags & MF_SOURCE_READERF_ENDOFSTREAM) != 0;
            if (flags & MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED)
                if (std::string why = takeOutputType(); !why.empty()) {
                    error_ = why;
                    return false;
                }
            ComPtr<IMFMediaBuffer> buffer;
            if (!sample || FAILED(sample->ConvertToContiguousBuffer(&buffer)))
                continue;
            BYTE* data = nullptr;
            DWORD length = 0;
            if (FAILED(buffer->Lock(&data, nullptr, &length)))
                continue;
            const std::size_t frames = length / (sizeof(float) * channels_);
            const auto* interleaved = reinterpret_cast<const float*>(data);
            pending_.resize(frames);
            const float scale = 1.0f / static_cast<float>(channels_);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (std::size_t c = 0; c < channels_; ++c)
                    sum += interleaved[f * channels_ + c];
                pending_[f] = std::clamp(sum * scale, -1.0f, 1.0f);
            }
            buffer->Unlock();
        }
        return !pending_.empty();
    }

    const MediaFoundation& mf_ = mediaFoundation();
    std::unique_ptr<std::istream> in_;
    std::string format_;
    std::optional<WavSource> wav_;
    bool comStarted_ = false;
    bool mfStarted_ = false;
    ComPtr<IMFByteStream> bytes_;
    ComPtr<IMFSourceReader> reader_;
    int rate_ = 0;
    std::size_t channels_ = 1;
    std::vector<float> pending_;
    std::size_t next_ = 0;
    std::size_t handedOut_ = 0; // since the reader was opened
    bool ended_ = false;
    std::string error_;
};

} // namespace

std::unique_ptr<SampleSource> recordingOfStream(std::unique_ptr<std::istream> in) {
    return std::make_unique<MediaFoundationSource>(std::move(in));
}

} // namespace talvirance
