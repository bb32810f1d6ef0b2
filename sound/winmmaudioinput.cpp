// The microphone on Windows through winmm's waveIn calls, the counterpart of the waveOut
// output: part of every Windows, no DLL to ship. The device fills the queued blocks in turn;
// a timer on the thread that started the input takes each one it has filled, in order, hands
// its samples over and queues it again, so that no callback thread touches the listener.
#include "sound/audioinput.h"

#include <QTimer>
#include <array>
#include <vector>
#include <windows.h>
// After windows.h, whose types they use.
#include <mmddk.h>
#include <mmsystem.h>

namespace talvirance::sound {
namespace {

// The rate the Qt input asks for too: it holds tones up to 4000 Hz and more, and Windows'
// mapper converts to it from whatever the device records.
constexpr int kRate = 16000;
constexpr int kBlocks = 8;
constexpr int kBlockMilliseconds = 50;
constexpr int kCollectMilliseconds = 20;
constexpr std::size_t kBlockSamples = kRate * kBlockMilliseconds / 1000;

// winmm's own words for an error, in the language of Windows.
QString errorText(MMRESULT error) {
    std::array<wchar_t, MAXERRORLENGTH> text{};
    if (waveInGetErrorTextW(error, text.data(), static_cast<UINT>(text.size())) != MMSYSERR_NOERROR)
        return QStringLiteral("erreur %1").arg(error);
    return QString::fromWCharArray(text.data());
}

// The name of the device the mapper records from: the user's default microphone.
QString defaultDeviceName() {
    DWORD device = 0;
    DWORD flags = 0;
    UINT id = WAVE_MAPPER;
    if (waveInMessage(reinterpret_cast<HWAVEIN>(static_cast<UINT_PTR>(WAVE_MAPPER)),
                      DRVM_MAPPER_PREFERRED_GET, reinterpret_cast<DWORD_PTR>(&device),
                      reinterpret_cast<DWORD_PTR>(&flags)) == MMSYSERR_NOERROR)
        id = device;
    WAVEINCAPSW caps{};
    if (waveInGetDevCapsW(id, &caps, sizeof(caps)) != MMSYSERR_NOERROR)
        return QStringLiteral("micro");
    return QString::fromWCharArray(caps.szPname);
}

class WinmmAudioInput : public AudioInput {
public:
    WinmmAudioInput() {
        collect_.setTimerType(Qt::PreciseTimer);
        collect_.setInterval(kCollectMilliseconds);
        QObject::connect(&collect_, &QTimer::timeout, [this] { takeFilledBlocks(); });
    }
    ~WinmmAudioInput() override { stop(); }

    std::optional<QString> start(const Samples& onSamples) override {
        stop();
        if (waveInGetNumDevs() == 0)
            return QString::fromUtf8(kNoMicrophone);
        name_ = defaultDeviceName();
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = kRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        const MMRESULT opened = waveInOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
        if (opened != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return QStringLiteral("Le micro « %1 » n'a pas pu démarrer (%2).")
                .arg(name_, errorText(opened));
        }
        onSamples_ = onSamples;
        for (Block& block : blocks_) {
            block.samples.assign(kBlockSamples, 0);
            block.header = WAVEHDR{};
            block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
            block.header.dwBufferLength = static_cast<DWORD>(kBlockSamples * sizeof(qint16));
            waveInPrepareHeader(device_, &block.header, sizeof(WAVEHDR));
            waveInAddBuffer(device_, &block.header, sizeof(WAVEHDR));
        }
        next_ = 0;
        const MMRESULT started = waveInStart(device_);
        if (started != MMSYSERR_NOERROR) {
            stop();
            return QStringLiteral("Le micro « %1 » n'a pas pu démarrer (%2).")
                .arg(name_, errorText(started));
        }
        collect_.start();
        return std::nullopt;
    }

    // What was recorded since the last collection is left: a few hundredths of a second.
    void stop() override {
        collect_.stop();
        if (!device_)
            return;
        // Reset hands every queued block back at once; only then may they be unprepared.
        waveInReset(device_);
        for (Block& block : blocks_)
            waveInUnprepareHeader(device_, &block.header, sizeof(WAVEHDR));
        waveInClose(device_);
        device_ = nullptr;
    }

    int sampleRate() const override { return kRate; }
    QString deviceName() const override { return name_; }

private:
    struct Block {
        std::vector<qint16> samples;
        WAVEHDR header{};
    };

    // The blocks the device has filled, in the order it fills them, handed over and queued
    // again. The listener may stop the input from within onSamples_ (its longest session).
    void takeFilledBlocks() {
        while (device_) {
            Block& block = blocks_[next_];
            if (!(block.header.dwFlags & WHDR_DONE))
                return;
            const std::size_t count = block.header.dwBytesRecorded / sizeof(qint16);
            mono_.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                mono_[i] = static_cast<float>(block.samples[i]) / 32768.0f;
            next_ = (next_ + 1) % kBlocks;
            if (count > 0)
                onSamples_(mono_);
            if (!device_)
                return;
            block.header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            block.header.dwBytesRecorded = 0;
            waveInAddBuffer(device_, &block.header, sizeof(WAVEHDR));
        }
    }

    HWAVEIN device_ = nullptr;
    Samples onSamples_;
    QString name_;
    std::array<Block, kBlocks> blocks_;
    std::size_t next_ = 0;
    std::vector<float> mono_;
    QTimer collect_;
};

} // namespace

std::unique_ptr<AudioInput> makeSystemAudioInput() {
    return std::make_unique<WinmmAudioInput>();
}

} // namespace talvirance::sound
