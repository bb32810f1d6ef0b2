// "Écouter et voir le Morse..." in the main window and by itself, with a fake
// audio output: the code it opens on, playback with the letter highlighted,
// the lamp and the time left, the full-screen lamp, the sound saved as WAV and
// a recording read back.
#include "app/listeningdialog.h"
#include "app/longwork.h"
#include "app/morselamp.h"
#include "app/textbox.h"
#include "engine/coding/pipelines.h"
#include "engine/sound/wav.h"
#include "form1_testing.h"
#include "tests/support/recording.h"
#include "toolsmenu_testing.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <sstream>

namespace talvirance {
namespace {

using testing::boxText;
using testing::builtTables;
using testing::child;
using testing::settle;
using testing::whileModal;

// Long enough for a reading on a loaded machine under wine: a bound on a hang, not on speed.
template <typename Condition> bool waitFor(Condition done) {
    const QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

class EcouteMenuTest : public testing::Form1Test {};

TEST_F(EcouteMenuTest, OpensOnTheMorseCodeOrTheMessagePutIntoMorse) {
    enterMessage(QStringLiteral("SOS"));
    option("OptTiTa")->setChecked(true);
    // No press yet: the message to encode, with the Morse panel's options.
    whileModal([&] { item("MnuEcouter")->trigger(); },
               [](QDialog& dialog) { EXPECT_EQ(boxText(dialog, "TxtMorse"), R"(---\...\---\)"); });
    // After a press of the Morse panel, the coded message as it stands, edits included.
    cmdValid(0)->click();
    txtCode->setPlainText(R"(---\...\---\\---\)");
    whileModal([&] { item("MnuEcouter")->trigger(); },
               [](QDialog& dialog) {
                   EXPECT_EQ(boxText(dialog, "TxtMorse"), R"(---\...\---\\---\)");
                   EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Écouter et voir le Morse"));
               });
}

// A long code's rhythm takes a second: it is worked out away from the window, which waits as
// for "Valider >>", and the dialog opens once it is ready, on the whole code.
TEST_F(EcouteMenuTest, ALargeCodeIsMadeReadyAwayFromTheWindow) {
    const qsizetype repeats = LongWork::backgroundSize / 4 + 1;
    QGuiApplication::clipboard()->setText(QStringLiteral("SOS ").repeated(repeats));
    item("MnuColler")->trigger();
    ASSERT_TRUE(waitFor([&] { return !window.working(); }));
    bool returned = false;
    QString shown;
    QTimer meeting;
    QObject::connect(&meeting, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<DialogEcoute*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        EXPECT_TRUE(returned) << "opened before the menu's trigger returned";
        shown = child<TextBox>(*dialog, "TxtMorse")->text();
        dialog->reject();
    });
    meeting.start(1);
    item("MnuEcouter")->trigger();
    returned = true;
    EXPECT_TRUE(window.working());
    ASSERT_TRUE(waitFor([&] { return !shown.isEmpty(); }));
    const QString expected = QStringLiteral(R"(...\---\...\\)").repeated(repeats - 1) +
                             QStringLiteral(R"(...\---\...\)");
    EXPECT_TRUE(shown == expected) << shown.size() << " " << shown.right(40).toStdString();
}

class EcouteTest : public ::testing::Test {
protected:
    // Each test from the settings of a first run.
    EcouteTest() { QSettings().clear(); }
    DialogEcoute& open(const QString& code, MorseOptions look = {}) {
        dialog = std::make_unique<DialogEcoute>(
            builtTables(), morseToPlay(builtTables(), code, look), fake.audio.make(),
            fake.microphone.make(), fake.documents, fake.boxes, Twips(96), &owner);
        dialog->show();
        child<QSpinBox>(*dialog, "TxtVitesse")->setValue(20);
        return *dialog;
    }
    template <typename T = QWidget> T* control(const char* name) const {
        return child<T>(*dialog, name);
    }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    bool lampOn() const { return control<MorseLamp>("Lampe")->isOn(); }
    QString highlighted() const {
        const auto selections = control<QPlainTextEdit>("TxtMorse")->extraSelections();
        return selections.isEmpty() ? QString() : selections.front().cursor.selectedText();
    }
    // The device says it has played `ms` milliseconds; the lamp follows.
    void playedFor(qint64 ms, bool lamp) {
        fake.audio.playedMicroseconds = ms * 1000;
        EXPECT_TRUE(waitFor([&] { return lampOn() == lamp; })) << ms;
    }

    testing::FakeServices fake;
    QWidget owner;
    std::unique_ptr<DialogEcoute> dialog;
    QTemporaryDir dir;
};

TEST_F(EcouteTest, PlaysWithTheLetterHighlightedAndTheLampInStep) {
    // ti and ta exchanged: "-" is a ti here. E then T at 20 wpm: 60 ms units, after 45 ms of
    // silence and before half a second of it.
    open(R"(-\.\)", {.OptTiTa = true});
    EXPECT_EQ(control<QLabel>("LblTemps")->text(), QStringLiteral("Temps restant : 0:02 sur 0:02"));
    EXPECT_FALSE(control("CmdPause")->isEnabled());
    click("CmdLecture");
    EXPECT_EQ(fake.audio.starts, 1);
    EXPECT_FALSE(control("CmdLecture")->isEnabled());
    EXPECT_TRUE(control("CmdPause")->isEnabled());
    EXPECT_FALSE(lampOn()) << "the silence before the first mark";
    playedFor(50, true);
    EXPECT_EQ(highlighted(), QStringLiteral("-"));

    playedFor(165, false); // the letter gap after E
    EXPECT_EQ(highlighted(), QStringLiteral("-"));
    playedFor(345, true); // the ta of T
    EXPECT_EQ(highlighted(), QStringLiteral("."));

    click("CmdPause");
    EXPECT_FALSE(lampOn());
    EXPECT_TRUE(control("CmdLecture")->isEnabled());
    click("CmdArret");
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_FALSE(control("CmdArret")->isEnabled());
    EXPECT_TRUE(control<QLabel>("LblEtat")->text().isEmpty());
}

// Each E and its sentence gap last 15 units of 60 ms: 5,000 of them 75 minutes, and the
// silences before and after a second more.
TEST_F(EcouteTest, TimeFromAnHourOnIsGivenInHours) {
    open(QStringLiteral(R"(.\\\)").repeated(5000));
    EXPECT_EQ(control<QLabel>("LblTemps")->text(),
              QStringLiteral("Temps restant : 1:15:01 sur 1:15:01"));
}

TEST_F(EcouteTest, WithoutASoundDeviceSaysSoAndTheLampRunsOnTheClock) {
    fake.audio.refusal = QStringLiteral("Aucune sortie son n'est disponible sur cet ordinateur.");
    open(R"(..\)");
    click("CmdLecture");
    EXPECT_EQ(control<QLabel>("LblEtat")->text(),
              *fake.audio.refusal + QStringLiteral(" La lampe suit l'horloge."));
    EXPECT_TRUE(waitFor([&] { return lampOn(); })) << "the first ti";
    EXPECT_TRUE(waitFor([&] { return !lampOn(); }));
    EXPECT_TRUE(waitFor([&] { return lampOn(); })) << "the second ti";
}

TEST_F(EcouteTest, FullScreenLampFollowsAndEscapeLeavesIt) {
    open(R"(-\)");
    click("CmdPleinEcran");
    FullScreenLamp* lamp = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<FullScreenLamp*>(widget))
            lamp = found;
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->isFullScreen());
    EXPECT_FALSE(lamp->isOn());
    click("CmdLecture");
    fake.audio.playedMicroseconds = 50'000; // past the silence before the ta
    EXPECT_TRUE(waitFor([&] { return lamp->isOn(); }));
    const QPointer<FullScreenLamp> guard(lamp);
    QTest::keyClick(lamp, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); })) << "closed and deleted";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EcouteTest, RemembersTheSpeedsAndTheTone) {
    open(R"(.\)");
    EXPECT_EQ(control<QSpinBox>("TxtTonalite")->value(), 700);
    control<QSpinBox>("TxtVitesse")->setValue(12);
    control<QSpinBox>("TxtFarnsworth")->setValue(8);
    control<QSpinBox>("TxtTonalite")->setValue(550);
    dialog.reset();
    dialog = std::make_unique<DialogEcoute>(builtTables(), morseToPlay(builtTables(), R"(.\)", {}),
                                            fake.audio.make(), fake.microphone.make(),
                                            fake.documents, fake.boxes, Twips(96), &owner);
    EXPECT_EQ(control<QSpinBox>("TxtVitesse")->value(), 12);
    EXPECT_EQ(control<QSpinBox>("TxtFarnsworth")->value(), 8);
    EXPECT_EQ(control<QSpinBox>("TxtTonalite")->value(), 550);
    // A value out of range, edited by hand, stays within the box's bounds.
    dialog.reset();
    QSettings().setValue(QStringLiteral("ecoute/tonalite"), 99999);
    open(R"(.\)");
    EXPECT_EQ(control<QSpinBox>("TxtTonalite")->value(), kMaxToneHz);
    QSettings().clear();
}

TEST_F(EcouteTest, SavesTheSoundAndReadsARecordingBack) {
    open(QString::fromStdString(ValiderMorse(builtTables(), "Rendez-vous au camp", {}).text));
    // A Georgian letter: in none of Windows' ANSI code pages.
    fake.documents.fileName = dir.filePath(QStringLiteral("message \u10D0.wav"));
    click("CmdEnregistrer");
    EXPECT_TRUE(fake.boxes.shown.empty());
    QFile saved(fake.documents.fileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(4) == "RIFF");

    fake.documents.openName = fake.documents.fileName;
    QSignalSpy read(dialog.get(), &DialogEcoute::recordingRead);
    click("CmdLire");
    ASSERT_TRUE(waitFor([&] { return read.count() == 1; }));
    EXPECT_EQ(boxText(*dialog, "TxtLu"), QStringLiteral("RENDEZVOUS AU CAMP"));
    EXPECT_EQ(control<QLabel>("LblLu")->text(),
              QStringLiteral("Tonalité 700 Hz, 20 mots/min, aucun groupe illisible"));

    // A file that is no sound: the reason, and the last reading cleared.
    QFile text(dir.filePath(QStringLiteral("faux.wav")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Ceci n'est pas un son.");
    text.close();
    fake.documents.openName = text.fileName();
    click("CmdLire");
    ASSERT_TRUE(waitFor([&] { return read.count() == 2; }));
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_TRUE(fake.boxes.shown[0].text.contains(QStringLiteral("n'est pas un son")));
    EXPECT_TRUE(boxText(*dialog, "TxtLu").isEmpty());
}

// A recording of `message` as the microphone would give it, at its rate.
std::vector<float> heardByTheMicrophone(const char* message,
                                        const testing::RecordingOptions& options) {
    std::istringstream wav(testing::recording(builtTables(), message, options));
    WavReader reader(wav);
    std::vector<float> samples(reader.format().frames);
    std::size_t got = 0;
    while (const std::size_t n = reader.read(std::span(samples).subspan(got)))
        got += n;
    return samples;
}

TEST_F(EcouteTest, ListensToTheMicrophoneUntilStopped) {
    open(R"(.\)");
    QSignalSpy stopped(dialog.get(), &DialogEcoute::listeningStopped);
    click("CmdMicro");
    ASSERT_TRUE(fake.microphone.onSamples);
    EXPECT_TRUE(control<QProgressBar>("BarNiveau")->isVisible());
    EXPECT_FALSE(control<QPushButton>("CmdLire")->isEnabled());
    // The letters appear while the Morse is still coming.
    const std::vector<float> samples = heardByTheMicrophone(
        "Rendez-vous au camp", {.wordsPerMinute = 18, .sampleRate = 16000, .snrDb = 20});
    for (std::size_t i = 0; i < samples.size(); i += 1600)
        fake.microphone.record(
            std::span(samples).subspan(i, std::min<std::size_t>(1600, samples.size() - i)));
    EXPECT_GT(control<QProgressBar>("BarNiveau")->value(), -40);
    EXPECT_TRUE(
        waitFor([&] { return boxText(*dialog, "TxtLu") == QStringLiteral("RENDEZVOUS AU CAMP"); }));
    click("CmdMicro");
    ASSERT_TRUE(waitFor([&] { return stopped.count() == 1; }));
    EXPECT_FALSE(fake.microphone.onSamples);
    EXPECT_EQ(boxText(*dialog, "TxtLu"), QStringLiteral("RENDEZVOUS AU CAMP"));
    EXPECT_TRUE(control<QLabel>("LblLu")->text().endsWith(
        QStringLiteral("18 mots/min, aucun groupe illisible")))
        << control<QLabel>("LblLu")->text().toStdString();
    EXPECT_TRUE(control<QPushButton>("CmdLire")->isEnabled());

    // Noise alone: nothing read, and said so.
    click("CmdMicro");
    const std::vector<float> noise =
        heardByTheMicrophone("", {.sampleRate = 16000, .snrDb = 0, .leadSeconds = 5});
    fake.microphone.record(noise);
    click("CmdMicro");
    ASSERT_TRUE(waitFor([&] { return stopped.count() == 2; }));
    EXPECT_TRUE(boxText(*dialog, "TxtLu").isEmpty());
    EXPECT_EQ(control<QLabel>("LblLu")->text(), QStringLiteral("Aucun Morse entendu."));

    // No microphone: the reason.
    fake.microphone.refusal = QStringLiteral("Aucun micro n'est disponible sur cet ordinateur.");
    click("CmdMicro");
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, *fake.microphone.refusal);
}

TEST_F(EcouteTest, SaysHowManyCharactersAreNeitherSignsNorSeparators) {
    open(R"(-x\)");
    EXPECT_EQ(control<QLabel>("LblEtat")->text(),
              QStringLiteral("1 caractère qui n'est ni un signe ni un séparateur est passé."));
    open(R"(-x\.é\)");
    EXPECT_EQ(
        control<QLabel>("LblEtat")->text(),
        QStringLiteral("2 caractères qui ne sont ni des signes ni des séparateurs sont passés."));
}

TEST_F(EcouteTest, AnEmptyCodeHasNothingToPlay) {
    open(QString());
    EXPECT_FALSE(control("CmdLecture")->isEnabled());
    EXPECT_EQ(control<QLabel>("LblEtat")->text(),
              QStringLiteral("Il n'y a pas de Morse à jouer : codez d'abord un message."));
}

} // namespace
} // namespace talvirance
