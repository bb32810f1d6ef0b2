#include "listeningdialog.h"

#include "counted.h"
#include "dialogstyle.h"
#include "engine/text/utf8sequence.h"
#include "morselamp.h"
#include "placement.h"
#include "savefile.h"
#include "soundfile/formats.h"
#include "soundfile/soundfile.h"
#include "textbox.h"

#include <QIODevice>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <filesystem>

namespace talvirance {
namespace {

constexpr double dialogWidth = 8400;
constexpr double dialogHeight = 6960;
constexpr double boxWidth = 5880;
constexpr double buttonHeight = 375;
constexpr double rowHeight = 315;
constexpr double labelOffset = 45; // a label's text level with its box's
// Where the speed, Farnsworth speed and tone are remembered.
namespace key {
const QString vitesse = QStringLiteral("ecoute/vitesse");
const QString farnsworth = QStringLiteral("ecoute/farnsworth");
const QString tonalite = QStringLiteral("ecoute/tonalite");
} // namespace key

// A pitch that moves by more than this is shown as a range.
constexpr int kShownDriftHz = 20;

// m:ss, and h:mm:ss from an hour on: a long message plays for days.
QString clockTime(qint64 milliseconds) {
    const qint64 seconds = (milliseconds + 999) / 1000;
    const auto twoDigits = [](qint64 n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(twoDigits(seconds % 60));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
}

QSpinBox* addSpinBox(QWidget* dialog, const char* name, const QString& caption, const Twips& twips,
                     double left, double top, int minimum, int maximum, int value) {
    addAutoSizeLabel(dialog, "", caption, twips, left, top + labelOffset);
    auto* box = new QSpinBox(dialog);
    box->setRange(minimum, maximum);
    box->setValue(value);
    nameAndPlace(box, name, caption, twips, {left + 1920, top, 900, rowHeight});
    return box;
}

// Where each byte of a UTF-8 code lies in its text, for the highlight; a character outside
// the basic plane takes two places there.
std::vector<int> positionsOfBytes(const std::string& code) {
    std::vector<int> positions;
    positions.reserve(code.size() + 1);
    int position = 0;
    int places = 0; // of the character being walked
    for (const char c : code) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isContinuationByte(byte)) {
            position += places;
            places = byte >= kFourByteLead ? 2 : 1;
        }
        positions.push_back(position);
    }
    positions.push_back(position + places);
    return positions;
}

} // namespace

MorseToPlay morseToPlay(const CodeTables& tables, QString code, const MorseOptions& look) {
    const std::string utf8 = code.toStdString();
    MorseToPlay morse{std::move(code), rhythmOf(tables, utf8, look), {}};
    // Only the box's own layout shows the highlight.
    if (!TextBox::isLarge(morse.text))
        morse.positionOfByte = positionsOfBytes(utf8);
    return morse;
}

DialogEcoute::DialogEcoute(const CodeTables& tables, MorseToPlay morse,
                           std::unique_ptr<sound::AudioOutput> output,
                           std::unique_ptr<sound::AudioInput> input, DocumentDialogs& documents,
                           MessageBoxes& boxes, const Twips& twips, QWidget* owner)
    : QDialog(owner)
    , tables_(tables)
    , documents_(documents)
    , boxes_(boxes)
    , player_(new sound::MorsePlayer(tables, std::move(output), this))
    , listener_(new sound::LiveListener(tables, std::move(input), this)) {
    styleToolDialog(this, QStringLiteral("Écouter et voir le Morse"), twips, dialogWidth,
                    dialogHeight);
    buildPlayback(twips);
    buildSettings(twips);
    buildFiles(twips);
    addCloseButton(this, twips, dialogWidth, dialogHeight);

    TxtMorse_->setText(morse.text);
    positionOfByte_ = std::move(morse.positionOfByte);
    player_->setRhythm(std::move(morse.rhythm));

    connect(player_, &sound::MorsePlayer::lampChanged, this, [this](bool on) {
        Lampe_->setOn(on);
        if (fullScreen_)
            fullScreen_->setOn(on);
    });
    connect(player_, &sound::MorsePlayer::progressed, this, [this] {
        showLetter();
        showTime();
    });
    connect(player_, &sound::MorsePlayer::stateChanged, this, &DialogEcoute::showState);
    connect(player_, &sound::MorsePlayer::problemChanged, this, &DialogEcoute::showState);
    settingsChanged();
    showState();
    CmdLecture_->setFocus();
}

DialogEcoute::~DialogEcoute() {
    // Once, as the dialog closes, rather than at each step of a spin box.
    QSettings stored;
    stored.setValue(key::vitesse, TxtVitesse_->value());
    stored.setValue(key::farnsworth, TxtFarnsworth_->value());
    stored.setValue(key::tonalite, TxtTonalite_->value());
    delete listener_; // waits for its reading, before the boxes it fills go
    if (reader_)
        reader_->wait();
    if (fullScreen_)
        fullScreen_->close();
}

void DialogEcoute::buildPlayback(const Twips& twips) {
    addAutoSizeLabel(this, "Label1", QStringLiteral("Message en Morse :"), twips, 120, 120);
    TxtMorse_ = addTextBox(this, "TxtMorse", QStringLiteral("Message en Morse"), twips,
                           {120, 360, boxWidth, 1800});
    TxtMorse_->setReadOnly(true);
    // Signs large enough to follow the highlight from a distance.
    QFont signs(QStringLiteral("DejaVu Sans Mono"), 13);
    signs.setStyleHint(QFont::Monospace);
    TxtMorse_->setFont(signs);
    Lampe_ = new MorseLamp(this);
    nameAndPlace(Lampe_, "Lampe", QStringLiteral("Lampe"), twips, {6120, 360, 2160, 1800});

    CmdLecture_ = addCaptioned<QPushButton>(this, "CmdLecture", QStringLiteral("Lecture"), twips,
                                            {120, 2280, 1215, buttonHeight});
    CmdPause_ = addCaptioned<QPushButton>(this, "CmdPause", QStringLiteral("Pause"), twips,
                                          {1455, 2280, 1215, buttonHeight});
    CmdArret_ = addCaptioned<QPushButton>(this, "CmdArret", QStringLiteral("Arrêt"), twips,
                                          {2790, 2280, 1215, buttonHeight});
    LblTemps_ = new QLabel(this);
    nameAndPlace(LblTemps_, "LblTemps", QStringLiteral("Temps restant"), twips,
                 {4200, 2340, 4080, 255});
    connect(CmdLecture_, &QPushButton::clicked, player_, &sound::MorsePlayer::play);
    connect(CmdPause_, &QPushButton::clicked, player_, &sound::MorsePlayer::pause);
    connect(CmdArret_, &QPushButton::clicked, player_, &sound::MorsePlayer::stop);
}

void DialogEcoute::buildSettings(const Twips& twips) {
    const sound::PlayerSettings defaults;
    TxtVitesse_ = addSpinBox(this, "TxtVitesse", QStringLiteral("Vitesse (mots/min) :"), twips, 120,
                             2820, kMinWordsPerMinute, kMaxWordsPerMinute, defaults.wordsPerMinute);
    // 0 is shown as "sans": gaps at the character speed.
    TxtFarnsworth_ =
        addSpinBox(this, "TxtFarnsworth", QStringLiteral("Farnsworth (mots/min) :"), twips, 4200,
                   2820, kMinWordsPerMinute - 1, kMaxWordsPerMinute, defaults.farnsworthWpm);
    TxtFarnsworth_->setSpecialValueText(QStringLiteral("sans"));
    TxtTonalite_ = addSpinBox(this, "TxtTonalite", QStringLiteral("Tonalité (Hz) :"), twips, 120,
                              3240, kMinToneHz, kMaxToneHz, defaults.toneHz);
    TxtTonalite_->setSingleStep(10);
    addAutoSizeLabel(this, "LabelVolume", QStringLiteral("Volume :"), twips, 4200,
                     3240 + labelOffset);
    SldVolume_ = new QSlider(Qt::Horizontal, this);
    SldVolume_->setRange(0, 100);
    SldVolume_->setValue(static_cast<int>(defaults.volume * 100));
    nameAndPlace(SldVolume_, "SldVolume", QStringLiteral("Volume"), twips,
                 {6120, 3240, 2160, rowHeight});

    // The spin boxes keep a remembered value within their range.
    const QSettings stored;
    TxtVitesse_->setValue(stored.value(key::vitesse, defaults.wordsPerMinute).toInt());
    TxtFarnsworth_->setValue(stored.value(key::farnsworth, defaults.farnsworthWpm).toInt());
    TxtTonalite_->setValue(stored.value(key::tonalite, defaults.toneHz).toInt());
    for (QSpinBox* box : {TxtVitesse_, TxtFarnsworth_, TxtTonalite_})
        connect(box, &QSpinBox::valueChanged, this, &DialogEcoute::settingsChanged);
    connect(SldVolume_, &QSlider::valueChanged, this,
            [this](int value) { player_->setVolume(value / 100.0); });
}

void DialogEcoute::buildFiles(const Twips& twips) {
    auto* CmdPleinEcran =
        addCaptioned<QPushButton>(this, "CmdPleinEcran", QStringLiteral("Plein écran"), twips,
                                  {120, 3720, 1800, buttonHeight});
    auto* CmdEnregistrer =
        addCaptioned<QPushButton>(this, "CmdEnregistrer", QStringLiteral("Enregistrer le son..."),
                                  twips, {2040, 3720, 2400, buttonHeight});
    CmdLire_ =
        addCaptioned<QPushButton>(this, "CmdLire", QStringLiteral("Lire un enregistrement..."),
                                  twips, {4560, 3720, 2400, buttonHeight});
    LblEtat_ = new QLabel(this);
    LblEtat_->setWordWrap(true);
    nameAndPlace(LblEtat_, "LblEtat", QStringLiteral("État"), twips, {120, 4200, 8160, 420});
    addAutoSizeLabel(this, "Label2", QStringLiteral("Enregistrement lu :"), twips, 120, 4680);
    TxtLu_ = addTextBox(this, "TxtLu", QStringLiteral("Enregistrement lu"), twips,
                        {120, 4920, 8160, 1020});
    TxtLu_->setReadOnly(true);
    LblLu_ = new QLabel(this);
    nameAndPlace(LblLu_, "LblLu", QStringLiteral("Ce que l'enregistrement a donné"), twips,
                 {120, 6045, 6000, 255});
    connect(CmdPleinEcran, &QPushButton::clicked, this, &DialogEcoute::showFullScreen);
    connect(CmdEnregistrer, &QPushButton::clicked, this, &DialogEcoute::saveSound);
    connect(CmdLire_, &QPushButton::clicked, this, &DialogEcoute::readRecording);

    CmdMicro_ = addCaptioned<QPushButton>(this, "CmdMicro", QStringLiteral("Écouter au micro"),
                                          twips, {5880, 4560, 2400, 330});
    BarNiveau_ = new QProgressBar(this);
    // Decibels below full scale: a whistle near the microphone reaches the top third.
    BarNiveau_->setRange(-60, 0);
    BarNiveau_->setTextVisible(false);
    nameAndPlace(BarNiveau_, "BarNiveau", QStringLiteral("Niveau du micro"), twips,
                 {2400, 4650, 3360, 180});
    BarNiveau_->hide();
    connect(CmdMicro_, &QPushButton::clicked, this, &DialogEcoute::listenToMicrophone);
    connect(listener_, &sound::LiveListener::levelChanged, BarNiveau_,
            [this](double decibels) { BarNiveau_->setValue(qBound(-60, qRound(decibels), 0)); });
    connect(listener_, &sound::LiveListener::readingChanged, this, &DialogEcoute::showHeard);
    connect(listener_, &sound::LiveListener::finished, this, [this](const QString& why) {
        CmdMicro_->setText(QStringLiteral("Écouter au micro"));
        CmdMicro_->setEnabled(true);
        CmdLire_->setEnabled(true);
        BarNiveau_->hide();
        if (TxtLu_->toPlainText().isEmpty())
            LblLu_->setText(QString::fromUtf8(kNoMorseHeard.data(), kNoMorseHeard.size()));
        if (!why.isEmpty())
            LblLu_->setText(LblLu_->text() + QStringLiteral(" ") + why);
        emit listeningStopped();
    });
}

void DialogEcoute::listenToMicrophone() {
    if (listener_->listening()) {
        CmdMicro_->setEnabled(false);
        CmdMicro_->setText(QStringLiteral("Arrêt..."));
        listener_->stop();
        return;
    }
    if (reader_)
        return;
    if (const std::optional<QString> problem = listener_->start()) {
        boxes_.showError(this, *problem, MessageIcon::Exclamation);
        return;
    }
    TxtLu_->setText(QString());
    LblLu_->setText(QStringLiteral("Écoute du micro « %1 »...").arg(listener_->deviceName()));
    CmdMicro_->setText(QStringLiteral("Arrêter l'écoute"));
    CmdLire_->setEnabled(false);
    BarNiveau_->setValue(-60);
    BarNiveau_->show();
}

void DialogEcoute::settingsChanged() {
    player_->setSettings(
        {TxtVitesse_->value(),
         TxtFarnsworth_->value() < kMinWordsPerMinute ? 0 : TxtFarnsworth_->value(),
         TxtTonalite_->value(), SldVolume_->value() / 100.0});
}

void DialogEcoute::showLetter() {
    // A code too large for the box's own layout is shown without the highlight.
    const std::optional<sound::CodeSpan> letter = player_->currentLetter();
    if (TxtMorse_->showsLargeText() || letter == shownLetter_)
        return;
    shownLetter_ = letter;
    QList<QTextEdit::ExtraSelection> selections;
    if (letter) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(TxtMorse_->document());
        selection.cursor.setPosition(positionOfByte_[letter->offset]);
        selection.cursor.setPosition(positionOfByte_[letter->offset + letter->length],
                                     QTextCursor::KeepAnchor);
        selection.format.setBackground(QColor(255, 220, 0));
        selection.format.setForeground(Qt::black);
        selections.push_back(selection);
        TxtMorse_->setTextCursor(QTextCursor(selection.cursor.block()));
        TxtMorse_->ensureCursorVisible();
    }
    TxtMorse_->setExtraSelections(selections);
}

void DialogEcoute::showTime() {
    LblTemps_->setText(QStringLiteral("Temps restant : %1 sur %2")
                           .arg(clockTime(player_->state() == sound::MorsePlayer::State::Stopped
                                              ? player_->totalMilliseconds()
                                              : player_->remainingMilliseconds()),
                                clockTime(player_->totalMilliseconds())));
}

void DialogEcoute::showState() {
    using State = sound::MorsePlayer::State;
    const State state = player_->state();
    CmdLecture_->setEnabled(state != State::Playing && player_->totalMilliseconds() > 0);
    CmdPause_->setEnabled(state == State::Playing);
    CmdArret_->setEnabled(state != State::Stopped);
    QString text = player_->problem();
    if (const std::size_t skipped = player_->skippedCharacters())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) +
                counted(skipped, QString(),
                        QStringLiteral("1 caractère qui n'est ni un signe ni un séparateur est "
                                       "passé."),
                        QStringLiteral("%1 caractères qui ne sont ni des signes ni des "
                                       "séparateurs sont passés."));
    if (player_->totalMilliseconds() == 0)
        text = QStringLiteral("Il n'y a pas de Morse à jouer : codez d'abord un message.");
    LblEtat_->setText(text);
    showTime();
}

void DialogEcoute::showFullScreen() {
    if (!fullScreen_) {
        fullScreen_ = new FullScreenLamp(this);
        fullScreen_->setOn(player_->lampOn());
    }
    fullScreen_->setScreen(screen());
    fullScreen_->showFullScreen();
    fullScreen_->raise();
    fullScreen_->activateWindow();
    fullScreen_->setFocus();
}

void DialogEcoute::saveSound() {
    const QString path = documents_.saveFileName(this, QStringLiteral("Enregistrer le son"),
                                                 QStringLiteral("message-morse.wav"),
                                                 QStringLiteral("Sons WAV (*.wav)"));
    if (path.isEmpty())
        return;
    std::optional<std::string> tooLong;
    const auto error = saveFile(path, [&](QIODevice& file) {
        bool written = true;
        tooLong = player_->writeWavFile([&](std::string_view bytes) {
            written = written && file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                                     static_cast<qint64>(bytes.size());
        });
        return written && !tooLong;
    });
    if (tooLong)
        boxes_.showError(this, QString::fromStdString(*tooLong), MessageIcon::Exclamation);
    else if (error)
        boxes_.showError(this, *error, MessageIcon::Exclamation);
}

void DialogEcoute::readRecording() {
    if (reader_ || listener_->listening())
        return;
    const QString path = documents_.openFileName(
        this, QStringLiteral("Lire un enregistrement"),
        QStringLiteral("Sons (%1);;Tous les fichiers (*)").arg(QLatin1String(kRecordingPatterns)));
    if (path.isEmpty())
        return;
    CmdLire_->setEnabled(false);
    LblLu_->setText(QStringLiteral("Lecture de l'enregistrement..."));
    auto result = std::make_shared<EcouteResult>();
    // From UTF-16, so that Windows opens any name, not only those of its ANSI code page.
    const std::filesystem::path file(path.toStdU16String());
    reader_.reset(QThread::create([this, result, file] {
        const std::unique_ptr<SampleSource> recording = openRecording(file);
        *result = Ecouter(tables_, *recording);
    }));
    connect(reader_.get(), &QThread::finished, this, [this, result] {
        reader_.reset();
        CmdLire_->setEnabled(true);
        showRecording(*result);
        emit recordingRead();
    });
    reader_->start();
}

void DialogEcoute::showRecording(const EcouteResult& result) {
    if (!result.ecoute) {
        TxtLu_->setText(QString());
        LblLu_->clear();
        boxes_.showError(this, QString::fromStdString(result.error), MessageIcon::Exclamation);
        return;
    }
    showHeard(*result.ecoute);
}

void DialogEcoute::showHeard(const Ecoute& ecoute) {
    TxtLu_->setText(QString::fromStdString(ecoute.decoded.text));
    if (!ecoute.heard) {
        LblLu_->setText(QString::fromUtf8(kNoMorseHeard.data(), kNoMorseHeard.size()));
        return;
    }
    // A drifting pitch is shown as its range.
    const int low = qRound(ecoute.lowestToneHz);
    const int high = qRound(ecoute.highestToneHz);
    QString text = high - low > kShownDriftHz
                       ? QStringLiteral("Tonalité %1 à %2 Hz").arg(low).arg(high)
                       : QStringLiteral("Tonalité %1 Hz").arg(qRound(ecoute.toneHz));
    text += QStringLiteral(", %1 mots/min, %2")
                .arg(qRound(ecoute.wordsPerMinute))
                .arg(counted(ecoute.decoded.unknownCount, QStringLiteral("aucun groupe illisible"),
                             QStringLiteral("1 groupe illisible"),
                             QStringLiteral("%1 groupes illisibles")));
    if (ecoute.otherToneHz)
        text += QStringLiteral(" ; une autre tonalité, à %1 Hz, est laissée de côté")
                    .arg(qRound(*ecoute.otherToneHz));
    LblLu_->setText(text);
}

} // namespace talvirance
