// "Écouter et voir le Morse..." in the main window and by itself, with a fake
// audio output: the code it opens on, playback with the letter highlighted,
// the lamp and the time left, the full-screen lamp, the sound saved as WAV and
// a recording read back.
#include "app/listeningdialog.h"
#include "app/longwork.h"
#include "app/morselamp.h"
#include "app/textbox.h"
#include "engine/coding/pipelines.h"
#include "form1_testing.h"
#include "toolsmenu_testing.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace talvirance {
namespace {

using testing::boxText;
using testing::builtTables;
using testing::child;
using testing::settle;
using testing::whileModal;

template <typename Condition> bool waitFor(Condition done) {
    const QDeadlineTimer deadline(5000);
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
    DialogEcoute& open(const QString& code, MorseOptions look = {}) {
        dialog = std::make_unique<DialogEcoute>(
            builtTables(), morseToPlay(builtTables(), code, look), fake.audio.make(),
            fake.documents, fake.boxes, Twips(96), &owner);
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
    // ti and ta exchanged: "-" is a ti here. E then T at 20 wpm: 60 ms units.
    open(R"(-\.\)", {.OptTiTa = true});
    EXPECT_EQ(control<QLabel>("LblTemps")->text(), QStringLiteral("Temps restant : 0:01 sur 0:01"));
    EXPECT_FALSE(control("CmdPause")->isEnabled());
    click("CmdLecture");
    EXPECT_EQ(fake.audio.starts, 1);
    EXPECT_FALSE(control("CmdLecture")->isEnabled());
    EXPECT_TRUE(control("CmdPause")->isEnabled());
    EXPECT_TRUE(lampOn());
    EXPECT_EQ(highlighted(), QStringLiteral("-"));

    playedFor(120, false); // the letter gap after E
    EXPECT_EQ(highlighted(), QStringLiteral("-"));
    playedFor(300, true); // the ta of T
    EXPECT_EQ(highlighted(), QStringLiteral("."));

    click("CmdPause");
    EXPECT_FALSE(lampOn());
    EXPECT_TRUE(control("CmdLecture")->isEnabled());
    click("CmdArret");
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_FALSE(control("CmdArret")->isEnabled());
    EXPECT_TRUE(control<QLabel>("LblEtat")->text().isEmpty());
}

// Each E and its sentence gap last 15 units of 60 ms: 5,000 of them 75 minutes.
TEST_F(EcouteTest, TimeFromAnHourOnIsGivenInHours) {
    open(QStringLiteral(R"(.\\\)").repeated(5000));
    EXPECT_EQ(control<QLabel>("LblTemps")->text(),
              QStringLiteral("Temps restant : 1:15:00 sur 1:15:00"));
}

TEST_F(EcouteTest, WithoutASoundDeviceSaysSoAndTheLampRunsOnTheClock) {
    fake.audio.refusal = QStringLiteral("Aucune sortie son n'est disponible sur cet ordinateur.");
    open(R"(..\)");
    click("CmdLecture");
    EXPECT_EQ(control<QLabel>("LblEtat")->text(),
              *fake.audio.refusal + QStringLiteral(" La lampe suit l'horloge."));
    EXPECT_TRUE(lampOn());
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
    EXPECT_TRUE(lamp->isOn());
    const QPointer<FullScreenLamp> guard(lamp);
    QTest::keyClick(lamp, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); })) << "closed and deleted";
    EXPECT_TRUE(dialog->isVisible());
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
    EXPECT_TRUE(fake.boxes.shown[0].text.contains(QStringLiteral("n'est pas un fichier WAV")));
    EXPECT_TRUE(boxText(*dialog, "TxtLu").isEmpty());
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
