// The Morse player with a fake audio output: the lamp and the letter follow
// the position the output reports, the sound ends when the output has drained,
// pauses and changes of speed go on from the letter being sent, and without an
// output the lamp runs on the clock.
#include "sound/morseplayer.h"
#include "tests/support/fakeaudio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace talvirance::sound {
namespace {

const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

// Lets the player's ticks run until `done` holds, or a second has passed.
template <typename Condition> bool waitFor(Condition done) {
    const QDeadlineTimer deadline(1000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        // S then O at 20 wpm: 60 ms units; O starts after 5 units of S and a letter gap.
        player.setCode(R"(...\---\)", {});
        player.setSettings({.wordsPerMinute = 20});
    }

    // The device says it has played `ms` milliseconds of the code since the output started
    // (after the silence before it), and the player has looked.
    void playedFor(qint64 ms) {
        fake.playedMicroseconds = (lead + ms) * 1000;
        QSignalSpy looked(&player, &MorsePlayer::progressed);
        ASSERT_TRUE(waitFor([&] { return looked.count() > 0; })) << ms;
        ASSERT_EQ(player.remainingMilliseconds(), total - lead - ms);
    }

    testing::FakeAudio fake;
    MorsePlayer player{tables(), fake.make()};
    // Three quarters of a unit of silence, S, letter gap, O, letter gap, half a second of
    // silence.
    static constexpr qint64 lead = 45;
    static constexpr qint64 code = 22 * 60;
    static constexpr qint64 tail = 500;
    const qint64 total = lead + code + tail;
};

TEST_F(PlayerTest, LampAndLetterFollowThePositionTheDeviceReports) {
    ASSERT_EQ(player.totalMilliseconds(), total);
    player.play();
    EXPECT_EQ(fake.starts, 1);
    EXPECT_EQ(fake.sampleRate, kDefaultSampleRate);
    EXPECT_TRUE(player.problem().isEmpty());
    EXPECT_FALSE(player.lampOn()) << "the silence before the first mark";
    const QByteArray pulled = fake.pull(2 * (992 + 1323)); // the silence and the first ti
    ASSERT_EQ(pulled.size(), 2 * (992 + 1323));
    EXPECT_EQ(pulled.left(2 * 992).count('\0'), 2 * 992);
    EXPECT_NE(pulled.count('\0'), pulled.size()) << "the device gets sound";

    const struct {
        qint64 ms;
        bool lamp;
        CodeSpan letter;
    } positions[] = {
        {30, true, {0, 3}},   // first ti of S
        {90, false, {0, 3}},  // gap inside S
        {400, false, {0, 3}}, // letter gap after S
        {500, true, {4, 3}},  // first ta of O
        {1250, false, {4, 3}},
    };
    for (const auto& p : positions) {
        playedFor(p.ms);
        EXPECT_EQ(player.lampOn(), p.lamp) << p.ms;
        EXPECT_EQ(player.currentLetter(), p.letter) << p.ms;
    }
    // The count says all is played while the device still holds the end of the sound: the
    // player waits for it to drain, and only then stops the output.
    fake.playedMicroseconds = total * 1000;
    playedFor(total - lead);
    EXPECT_EQ(player.state(), MorsePlayer::State::Playing);
    EXPECT_NE(fake.source, nullptr) << "the end of the sound is not cut";
    fake.drained = true;
    ASSERT_TRUE(waitFor([&] { return player.state() == MorsePlayer::State::Stopped; }));
    EXPECT_FALSE(player.lampOn());
    EXPECT_FALSE(player.currentLetter());
    EXPECT_EQ(fake.source, nullptr) << "the output stopped";
}

TEST_F(PlayerTest, PauseAndChangesOfSpeedGoOnFromTheLetterBeingSent) {
    player.play();
    playedFor(500);
    player.pause();
    EXPECT_EQ(player.state(), MorsePlayer::State::Paused);
    EXPECT_FALSE(player.lampOn()) << "no light left on during a pause";
    EXPECT_EQ(fake.source, nullptr);
    fake.playedMicroseconds = 0;
    player.play();
    EXPECT_EQ(fake.starts, 2);
    EXPECT_EQ(player.currentLetter(), (CodeSpan{4, 3}));
    EXPECT_EQ(player.remainingMilliseconds(), total - lead - 500);

    // Twice slower while playing: the sound starts again at the ta being sent.
    player.setSettings({.wordsPerMinute = 10});
    EXPECT_EQ(fake.starts, 3);
    EXPECT_EQ(player.state(), MorsePlayer::State::Playing);
    EXPECT_EQ(player.currentLetter(), (CodeSpan{4, 3}));
    EXPECT_EQ(player.remainingMilliseconds(), 2 * (code - 480) + tail);

    player.stop();
    EXPECT_EQ(player.state(), MorsePlayer::State::Stopped);
    EXPECT_EQ(player.remainingMilliseconds(), 2 * (lead + code) + tail);
}

TEST_F(PlayerTest, VolumeChangesWhatIsPulledNext) {
    player.play();
    player.setVolume(0);
    EXPECT_EQ(fake.pull(2000).count('\0'), 2000);
    player.setVolume(1);
    EXPECT_NE(fake.pull(2000).count('\0'), 2000);
}

TEST_F(PlayerTest, WithoutAnOutputTheLampRunsOnTheClock) {
    fake.refusal = QStringLiteral("Aucune sortie son n'est disponible sur cet ordinateur.");
    QSignalSpy lamp(&player, &MorsePlayer::lampChanged);
    QSignalSpy problem(&player, &MorsePlayer::problemChanged);
    player.play();
    EXPECT_EQ(player.state(), MorsePlayer::State::Playing);
    EXPECT_TRUE(player.problem().startsWith(*fake.refusal)) << player.problem().toStdString();
    EXPECT_TRUE(player.problem().contains(QStringLiteral("horloge")));
    EXPECT_EQ(problem.count(), 1);
    // On, off, on: the three ti of S, 60 ms apart.
    EXPECT_TRUE(waitFor([&] { return lamp.count() >= 3; }));
}

TEST(Player, AnEmptyCodeHasNothingToPlay) {
    testing::FakeAudio fake;
    MorsePlayer player(tables(), fake.make());
    player.setCode("", {});
    EXPECT_EQ(player.totalMilliseconds(), 0);
    player.play();
    EXPECT_TRUE(waitFor([&] { return player.state() == MorsePlayer::State::Stopped; }));
    EXPECT_FALSE(player.lampOn());
}

} // namespace
} // namespace talvirance::sound

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
