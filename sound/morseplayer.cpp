/*
 * Keeps a lamp in step with a Morse tone and tracks how far the sending has come. Rhythm and
 * settings make a generator, a device wraps it for the output to pull from, and a timer polls the
 * position, taken from the output's played time, or from the clock if the output failed to start.
 * Positions are sample numbers of the current generator, so a change of settings carries them over
 * as steps of the rhythm. The output must be stopped before generator and device are replaced.
 */
#include "sound/morseplayer.h"

#include "engine/sound/wav.h"
#include "sound/generatordevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace talvirance::sound {
namespace {

// The lamp is looked at every few milliseconds: well under the 30 ms of the fastest ti.
constexpr int kTickMilliseconds = 5;
// How long past the end by the clock a device that never says it has drained may take.
constexpr qint64 kDrainGraceMilliseconds = 2000;

} // namespace

// The rhythm of an empty code comes first, so that generator_ and device_ exist from here on and
// the other methods need no null check.
MorsePlayer::MorsePlayer(const CodeTables& tables, std::unique_ptr<AudioOutput> output,
                         QObject* parent)
    : QObject(parent)
    , tables_(tables)
    , output_(std::move(output))
    , rhythm_(rhythmOf(tables_, {}, {})) {
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(kTickMilliseconds);
    connect(&ticker_, &QTimer::timeout, this, &MorsePlayer::tick);
    rebuildSound();
}

// Members are destroyed in reverse order of declaration, device_ and generator_ before output_, so
// the output must let go of them first.
MorsePlayer::~MorsePlayer() {
    output_->stop();
}

void MorsePlayer::setCode(std::string_view code, const MorseOptions& look) {
    // The rhythm depends on the code and its look alone: the settings only retime it.
    setRhythm(rhythmOf(tables_, code, look));
}

void MorsePlayer::setRhythm(Rhythm rhythm) {
    stop();
    rhythm_ = std::move(rhythm);
    rebuildSound();
    emit progressed();
}

void MorsePlayer::setSettings(const PlayerSettings& settings) {
    // Read before the output stops, as its played time is lost then, and from the old generator,
    // as another speed puts the same step at another sample.
    const std::size_t step = generator_->stepAt(position());
    const State was = state_;
    output_->stop();
    settings_ = settings;
    rebuildSound();
    const std::uint64_t from = generator_->startOf(step);
    if (was == State::Playing)
        startFrom(from);
    else if (was == State::Paused)
        pausedSample_ = from;
    emit progressed();
}

void MorsePlayer::rebuildSound() {
    // The output reads the device, which reads the generator: they go in that order.
    output_->stop();
    device_.reset();
    generator_ = makeGenerator();
    device_ = std::make_unique<GeneratorDevice>(*generator_);
}

std::unique_ptr<ToneGenerator> MorsePlayer::makeGenerator() const {
    return std::make_unique<ToneGenerator>(
        rhythm_, cadenceOf(settings_.wordsPerMinute, settings_.farnsworthWpm),
        ToneSettings{.toneHz = settings_.toneHz, .volume = settings_.volume});
}

void MorsePlayer::setVolume(double volume) {
    settings_.volume = volume;
    generator_->setVolume(volume);
}

std::optional<std::string>
MorsePlayer::writeWavFile(const std::function<void(std::string_view)>& out) const {
    // A generator of its own, so that writing the file does not move the one being played.
    const std::unique_ptr<ToneGenerator> generator = makeGenerator();
    return writeWav(*generator, out);
}

void MorsePlayer::play() {
    if (state_ == State::Playing || generator_->totalSamples() == 0)
        return;
    std::uint64_t from = state_ == State::Paused ? pausedSample_ : 0;
    // A pause while the last signs drain leaves the position at the very end: playing again then
    // starts over.
    if (from >= generator_->totalSamples())
        from = 0;
    startFrom(from);
}

void MorsePlayer::startFrom(std::uint64_t sample) {
    // The output may pull samples as soon as it starts, so the generator has to be in place
    // before.
    generator_->seek(sample);
    startSample_ = sample;
    const std::optional<QString> problem = output_->start(device_.get(), generator_->sampleRate());
    onClock_ = problem.has_value();
    setProblem(problem ? *problem + QStringLiteral(" La lampe suit l'horloge.") : QString());
    // Needed with sound too: tick() measures the wait for the device to drain by it.
    clock_.start();
    setState(State::Playing);
    ticker_.start();
    tick();
}

void MorsePlayer::pause() {
    if (state_ != State::Playing)
        return;
    // Taken while the state is still Playing and the output still runs: position() depends on
    // both.
    pausedSample_ = position();
    output_->stop();
    ticker_.stop();
    setLamp(false);
    setState(State::Paused);
    emit progressed();
}

void MorsePlayer::stop() {
    output_->stop();
    ticker_.stop();
    pausedSample_ = 0;
    setLamp(false);
    setState(State::Stopped);
    emit progressed();
}

std::uint64_t MorsePlayer::position() const {
    switch (state_) {
    case State::Stopped:
        return 0;
    case State::Paused:
        return pausedSample_;
    case State::Playing:
        break;
    }
    const double rate = generator_->sampleRate();
    const double played = onClock_ ? static_cast<double>(clock_.nsecsElapsed()) * 1e-9
                                   : static_cast<double>(output_->playedMicroseconds()) * 1e-6;
    // At 8000 samples a second, 0.5 s played is 4000 samples past startSample_. The cap keeps the
    // unsigned subtraction in remainingMilliseconds() from wrapping round.
    return std::min(generator_->totalSamples(),
                    startSample_ + static_cast<std::uint64_t>(std::llround(played * rate)));
}

void MorsePlayer::tick() {
    const std::uint64_t sample = position();
    if (sample >= generator_->totalSamples()) {
        // The count may reach the end while the device still holds the last signs: the
        // player stops once it has played them out.
        setLamp(false);
        emit progressed();
        // Counted from startSample_ because clock_ restarted there: with 16000 samples left at
        // 8000 a second, due is 2000 ms and the wait ends once 4000 ms have passed.
        const qint64 due = millisecondsOf(generator_->totalSamples() - startSample_);
        if (onClock_ || output_->drained() || clock_.elapsed() > due + kDrainGraceMilliseconds)
            stop();
        return;
    }
    setLamp(generator_->isMarkAt(sample));
    emit progressed();
}

std::optional<CodeSpan> MorsePlayer::currentLetter() const {
    if (state_ == State::Stopped)
        return std::nullopt;
    const std::size_t step = generator_->stepAt(position());
    if (step >= rhythm_.size())
        return std::nullopt;
    const Group group = rhythm_.groupOf(step);
    if (group.length == 0)
        return std::nullopt;
    return CodeSpan{group.offset, group.length};
}

qint64 MorsePlayer::millisecondsOf(std::uint64_t samples) const {
    return std::llround(static_cast<double>(samples) * 1000 / generator_->sampleRate());
}

qint64 MorsePlayer::remainingMilliseconds() const {
    return millisecondsOf(generator_->totalSamples() - position());
}

qint64 MorsePlayer::totalMilliseconds() const {
    return millisecondsOf(generator_->totalSamples());
}

void MorsePlayer::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void MorsePlayer::setLamp(bool on) {
    if (lampOn_ == on)
        return;
    lampOn_ = on;
    emit lampChanged(on);
}

void MorsePlayer::setProblem(const QString& problem) {
    if (problem_ == problem)
        return;
    problem_ = problem;
    emit problemChanged(problem);
}

} // namespace talvirance::sound
