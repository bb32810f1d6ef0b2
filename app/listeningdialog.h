// The dialog "Écouter et voir le Morse..." of the "Outils" menu: a Morse code
// played as sound and light at a chosen speed, tone and volume, the letter
// being sent highlighted, a lamp that can fill the screen, the sound saved as
// a WAV file, and a recording or the microphone read back into text.
#pragma once

#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"
#include "engine/sound/listening.h"
#include "platform.h"
#include "sound/livelistener.h"
#include "sound/morseplayer.h"
#include "twips.h"

#include <QDialog>
#include <QPointer>
#include <QThread>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

namespace talvirance {

class FullScreenLamp;
class TextBox;
class MorseLamp;

// A Morse code made ready to play. A long code's rhythm takes a second to work out: it is
// worked out away from the window, before the dialog opens.
struct MorseToPlay {
    QString text; // line breaks LF
    Rhythm rhythm;
    // The position in `text` of each byte of the code, and one past the end; empty when the
    // code is too large for the box's own layout, where nothing is highlighted.
    std::vector<int> positionOfByte;
};

// `code` (line breaks LF), written with `look`, ready to play. Reads only what it is given, on
// any thread.
MorseToPlay morseToPlay(const CodeTables& tables, QString code, const MorseOptions& look);

class DialogEcoute : public QDialog {
    Q_OBJECT
public:
    DialogEcoute(const CodeTables& tables, MorseToPlay morse,
                 std::unique_ptr<sound::AudioOutput> output,
                 std::unique_ptr<sound::AudioInput> input, DocumentDialogs& documents,
                 MessageBoxes& boxes, const Twips& twips, QWidget* owner);
    ~DialogEcoute() override;

signals:
    // A recording asked for by "Lire un enregistrement..." has been read or refused.
    void recordingRead();
    // Listening to the microphone has stopped and its last reading is shown.
    void listeningStopped();

private:
    void buildPlayback(const Twips& twips);
    void buildSettings(const Twips& twips);
    void buildFiles(const Twips& twips);
    void settingsChanged();
    void showLetter();
    void showTime();
    void showState();
    void showFullScreen();
    void saveSound();
    void readRecording();
    void showRecording(const EcouteResult& result);
    void showHeard(const Ecoute& ecoute);
    void listenToMicrophone();

    const CodeTables& tables_;
    DocumentDialogs& documents_;
    MessageBoxes& boxes_;
    sound::MorsePlayer* player_;
    // See MorseToPlay.
    std::vector<int> positionOfByte_;
    std::optional<sound::CodeSpan> shownLetter_;

    TextBox* TxtMorse_;
    MorseLamp* Lampe_;
    QPushButton* CmdLecture_;
    QPushButton* CmdPause_;
    QPushButton* CmdArret_;
    QLabel* LblTemps_;
    QSpinBox* TxtVitesse_;
    QSpinBox* TxtFarnsworth_;
    QSpinBox* TxtTonalite_;
    QSlider* SldVolume_;
    QPushButton* CmdLire_;
    QLabel* LblEtat_;
    TextBox* TxtLu_;
    QLabel* LblLu_;
    QPushButton* CmdMicro_;
    QProgressBar* BarNiveau_;
    sound::LiveListener* listener_;
    QPointer<FullScreenLamp> fullScreen_;
    // Reads a recording away from the window, so that a long one does not freeze it.
    std::unique_ptr<QThread> reader_;
};

} // namespace talvirance
