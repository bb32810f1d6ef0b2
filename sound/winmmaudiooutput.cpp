// Sound on Windows through winmm's waveOut calls, part of every Windows: no DLL to ship, and
// waveOutGetPosition counts the samples really played, so the lamp keeps to the sound. The
// blocks are refilled from the source on the thread that started the output, which is the
// thread the source lives on; a few of them queued cover the gaps between two refills.
#include "sound/audiooutput.h"

#include <QIODevice>
#include <QTimer>
#include <array>
#include <vector>
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

namespace talvirance::sound {
namespace {

constexpr int kBlocks = 6;
constexpr int kBlockMilliseconds = 50;
constexpr int kRefillMilliseconds = 10;

// winmm's own words for an error, in the language of Windows.
QString errorText(MMRESULT error) {
    std::array<wchar_t, MAXERRORLENGTH> text{};
    if (waveOutGetErrorTextW(error, text.data(), static_cast<UINT>(text.size())) !=
        MMSYSERR_NOERROR)
        return QStringLiteral("erreur %1").arg(error);
    return QString::fromWCharArray(text.data());
}

class WinmmAudioOutput : public AudioOutput {
public:
    WinmmAudioOutput() {
        refill_.setTimerType(Qt::PreciseTimer);
        refill_.setInterval(kRefillMilliseconds);
        QObject::connect(&refill_, &QTimer::timeout, [this] { queueBlocks(); });
    }
    ~WinmmAudioOutput() override { stop(); }

    std::optional<QString> start(QIODevice* source, int sampleRate) override {
        stop();
        if (waveOutGetNumDevs() == 0)
            return QStringLiteral("Aucune sortie son n'est disponible sur cet ordinateur.");
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
        if (opened != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return QStringLiteral("La sortie son n'a pas pu démarrer (%1).").arg(errorText(opened));
        }
        source_ = source;
        sampleRate_ = sampleRate;
        ended_ = false;
        const auto blockBytes =
            static_cast<std::size_t>(2 * sampleRate * kBlockMilliseconds / 1000);
        for (Block& block : blocks_) {
            block.samples.resize(blockBytes);
            block.header = WAVEHDR{};
            block.header.lpData = block.samples.data();
            block.header.dwBufferLength = static_cast<DWORD>(blockBytes);
            block.queued = false;
            waveOutPrepareHeader(device_, &block.header, sizeof(WAVEHDR));
        }
        queueBlocks();
        refill_.start();
        return std::nullopt;
    }

    void stop() override {
        refill_.stop();
        if (!device_)
            return;
        // Reset hands every queued block back at once; only then may they be unprepared.
        waveOutReset(device_);
        for (Block& block : blocks_)
            waveOutUnprepareHeader(device_, &block.header, sizeof(WAVEHDR));
        waveOutClose(device_);
        device_ = nullptr;
        source_ = nullptr;
    }

    qint64 playedMicroseconds() const override {
        if (!device_)
            return 0;
        MMTIME time{};
        time.wType = TIME_SAMPLES;
        if (waveOutGetPosition(device_, &time, sizeof(time)) != MMSYSERR_NOERROR)
            return 0;
        // A driver may answer in another unit than the one asked for.
        const qint64 samples = time.wType == TIME_SAMPLES ? time.u.sample
                               : time.wType == TIME_BYTES ? time.u.cb / 2
                                                          : 0;
        return samples * 1'000'000 / sampleRate_;
    }

    bool drained() const override {
        if (!device_)
            return true;
        for (const Block& block : blocks_)
            if (!block.free())
                return false;
        return ended_;
    }

private:
    struct Block {
        std::vector<char> samples;
        WAVEHDR header{};
        bool queued = false;

        // Never written, or played and handed back.
        bool free() const { return !queued || (header.dwFlags & WHDR_DONE); }
    };

    // Fills every block the device has finished with and queues it, until the source ends.
    void queueBlocks() {
        for (Block& block : blocks_) {
            if (ended_)
                return;
            if (!block.free())
                continue;
            const qint64 read =
                source_->read(block.samples.data(), static_cast<qint64>(block.samples.size()));
            if (read <= 0) {
                ended_ = true;
                return;
            }
            block.header.dwBufferLength = static_cast<DWORD>(read);
            // A device that refuses a block will play nothing more: the sound ends there.
            block.queued =
                waveOutWrite(device_, &block.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
            if (!block.queued) {
                ended_ = true;
                return;
            }
        }
    }

    HWAVEOUT device_ = nullptr;
    QIODevice* source_ = nullptr;
    int sampleRate_ = 0;
    bool ended_ = false;
    std::array<Block, kBlocks> blocks_;
    QTimer refill_;
};

} // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput() {
    return std::make_unique<WinmmAudioOutput>();
}

} // namespace talvirance::sound
