// Morse read live from the microphone: the session's sound read again every second, away from
// the window, so that the letters appear as they are recognised, with the level heard.
#pragma once

#include "engine/coding/codetables.h"
#include "engine/sound/listening.h"
#include "sound/audioinput.h"

#include <QObject>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

namespace talvirance::sound {

// The longest a session listens; it stops by itself then, saying so.
inline constexpr int kMostListeningSeconds = 600;

class LiveListener : public QObject {
    Q_OBJECT
public:
    LiveListener(const CodeTables& tables, std::unique_ptr<AudioInput> input,
                 QObject* parent = nullptr);
    ~LiveListener() override;

    // Starts a new session; the reason, in French, when the microphone cannot be opened.
    std::optional<QString> start();
    // Stops recording; the session is read once more, then finished() comes.
    void stop();
    bool listening() const { return listening_; }
    QString deviceName() const { return input_->deviceName(); }

signals:
    // The level of the last tenth of a second, in decibels below full scale.
    void levelChanged(double decibels);
    // The whole session read again.
    void readingChanged(const talvirance::Ecoute& ecoute);
    // After stop(), or by itself after kMostListeningSeconds, once the last reading is in;
    // `why` says why it stopped by itself, empty after stop().
    void finished(const QString& why);

private:
    void take(std::span<const float> samples);
    void readAgain();

    const CodeTables& tables_;
    std::unique_ptr<AudioInput> input_;
    std::vector<float> samples_;
    std::size_t levelSamples_ = 0;
    double levelEnergy_ = 0;
    std::size_t readSamples_ = 0; // of samples_, when the last reading began
    bool listening_ = false;
    QString stoppedBecause_;
    bool finishing_ = false;
    QTimer timer_;
    std::unique_ptr<QThread> reader_;
};

} // namespace talvirance::sound
