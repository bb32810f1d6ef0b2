/*
 * Records a session and has all of it decoded again at intervals on a separate thread. The input
 * hands samples to take(), which stores them and measures the level; the timer calls readAgain(),
 * which starts a reader thread and emits its result once it ends. A set `reader_` means a reading
 * is under way, and `finishing_` that the next complete one is the last.
 */
#include "sound/livelistener.h"

#include <cmath>

namespace talvirance::sound {
namespace {

constexpr int kReadEveryMilliseconds = 1000;
constexpr double kLevelSeconds = 0.1;

} // namespace

LiveListener::LiveListener(const CodeTables& tables, std::unique_ptr<AudioInput> input,
                           QObject* parent)
    : QObject(parent)
    , tables_(tables)
    , input_(std::move(input)) {
    timer_.setInterval(kReadEveryMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &LiveListener::readAgain);
}

LiveListener::~LiveListener() {
    // The input stops first so that no more samples come in; the wait is needed because the reader
    // thread uses `tables_` through this object.
    input_->stop();
    if (reader_)
        reader_->wait();
}

std::optional<QString> LiveListener::start() {
    if (listening_ || reader_)
        return std::nullopt;
    samples_.clear();
    readSamples_ = 0;
    levelSamples_ = 0;
    levelEnergy_ = 0;
    stoppedBecause_.clear();
    finishing_ = false;
    if (auto problem = input_->start([this](std::span<const float> s) { take(s); }))
        return problem;
    listening_ = true;
    timer_.start();
    return std::nullopt;
}

void LiveListener::stop() {
    if (!listening_)
        return;
    input_->stop();
    listening_ = false;
    timer_.stop();
    // Set before readAgain(), which otherwise skips a session that has gained no samples since its
    // last reading and would not lead to finished().
    finishing_ = true;
    readAgain();
}

void LiveListener::take(std::span<const float> samples) {
    if (!listening_)
        return;
    const auto most = static_cast<std::size_t>(kMostListeningSeconds) *
                      static_cast<std::size_t>(input_->sampleRate());
    // At 44100 samples a second the limit is 26,460,000 samples. A batch that would pass it is
    // dropped whole, and the reason is set before stop() because finished() carries it.
    if (samples_.size() + samples.size() > most) {
        stoppedBecause_ = QStringLiteral("L'écoute s'est arrêtée d'elle-même après %1 minutes.")
                              .arg(kMostListeningSeconds / 60);
        stop();
        return;
    }
    samples_.insert(samples_.end(), samples.begin(), samples.end());
    const auto levelLength =
        static_cast<std::size_t>(kLevelSeconds * static_cast<double>(input_->sampleRate()));
    for (const float s : samples) {
        levelEnergy_ += static_cast<double>(s) * s;
        if (++levelSamples_ == levelLength) {
            // Mean energy in decibels: a steady 0.5 has a mean of 0.25, about -6 dB. The floor of
            // 1e-10 keeps silence at -100 dB instead of the logarithm of zero.
            emit levelChanged(
                10 * std::log10(std::max(levelEnergy_ / static_cast<double>(levelLength), 1e-10)));
            levelEnergy_ = 0;
            levelSamples_ = 0;
        }
    }
}

void LiveListener::readAgain() {
    // One reading at a time: a long session takes longer to read than the timer's beat.
    if (reader_ || samples_.empty() || (!finishing_ && samples_.size() == readSamples_)) {
        if (finishing_ && !reader_ && samples_.empty())
            emit finished(stoppedBecause_);
        return;
    }
    readSamples_ = samples_.size();
    auto source = std::make_shared<SamplesInMemory>(samples_, input_->sampleRate());
    auto result = std::make_shared<EcouteResult>();
    reader_.reset(QThread::create([this, source, result] { *result = Ecouter(tables_, *source); }));
    // With `this` as context the lambda runs on this object's thread, so it may touch the members
    // and emit; `result` is shared to outlive the thread.
    connect(reader_.get(), &QThread::finished, this, [this, result] {
        reader_.reset();
        if (result->ecoute)
            emit readingChanged(*result->ecoute);
        if (finishing_) {
            // Samples that came in during the reading get one more pass before the session ends.
            if (samples_.size() != readSamples_)
                return readAgain();
            finishing_ = false;
            emit finished(stoppedBecause_);
        }
    });
    reader_->start();
}

} // namespace talvirance::sound
