// Plays a Morse code through the computer's real audio output with the program's player, and
// ends when the player has stopped: the check that a whole message reaches a sound card (a
// PulseAudio null sink, recorded and read back, under wine for the Windows build).
//   play_morse CODE [WPM]
// Exit code 0 once played, 1 when no sound could be played (the reason on standard error).
#include "engine/coding/codetables.h"
#include "sound/morseplayer.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage : play_morse CODE [MOTS-MINUTE]\n", stderr);
        return 2;
    }
    using talvirance::sound::MorsePlayer;
    const talvirance::CodeTables tables = talvirance::CodeTables::built();
    MorsePlayer player(tables, talvirance::sound::makeSystemAudioOutput());
    player.setCode(argv[1], {});
    if (argc > 2)
        player.setSettings({.wordsPerMinute = std::atoi(argv[2])});
    QObject::connect(&player, &MorsePlayer::stateChanged, &app, [&](MorsePlayer::State state) {
        if (state == MorsePlayer::State::Stopped)
            app.quit();
    });
    player.play();
    if (!player.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", player.problem().toUtf8().constData());
        return 1;
    }
    return app.exec();
}
