// "ecoute --micro": Morse read live from the microphone onto standard output, word by word as
// it is recognised, until Ctrl+C; the rest then, and the notes on standard error.

#include "cli/exitcodes.h"
#include "cli/son.h"
#include "sound/livelistener.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>

namespace talvirance::cli {
namespace {

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) {
    interrupted = true;
}

// How often the interruption is looked for.
constexpr int kLookEveryMilliseconds = 50;

} // namespace

int runEcouteMicro(Console& console, const CodeTables& tables, const EcouteCommand& command) {
    int argc = 1;
    char name[] = "talvirance-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    sound::LiveListener listener(tables, sound::makeSystemAudioInput());
    if (const std::optional<QString> problem = listener.start()) {
        console.error(problem->toStdString());
        return kInputOutputError;
    }
    console.note("Écoute du micro « " + listener.deviceName().toStdString() +
                 " » : Ctrl+C pour arrêter.\n");
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);

    // What is printed stays, so only words that two readings in a row agree on are printed:
    // each reading reads the whole recording again, and the end of one that stopped in the
    // middle of a letter, or a speed learnt on less sound, can change the words before it.
    std::string printed;
    std::string previous;
    Ecoute last;
    const auto print = [&](std::string_view text) {
        if (text.size() > printed.size() && text.compare(0, printed.size(), printed) == 0) {
            console.print(text.substr(printed.size()));
            printed = std::string(text);
        }
    };
    QObject::connect(&listener, &sound::LiveListener::readingChanged, [&](const Ecoute& heard) {
        last = heard;
        if (!heard.heard)
            return;
        const std::string& text = command.morse ? heard.morse : heard.decoded.text;
        std::size_t same = 0;
        while (same < text.size() && same < previous.size() && text[same] == previous[same])
            ++same;
        previous = text;
        // Up to the last word gap both readings hold: the word being sent may still change.
        const std::size_t end = same == 0 ? std::string::npos : text.rfind(' ', same - 1);
        if (end != std::string::npos)
            print(std::string_view(text).substr(0, end));
    });
    QObject::connect(&listener, &sound::LiveListener::finished, [&](const QString& why) {
        if (!why.isEmpty())
            console.note(why.toStdString() + "\n");
        application.quit();
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (interrupted.exchange(false) && listener.listening())
            listener.stop();
    });
    look.start(kLookEveryMilliseconds);
    application.exec();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (!last.heard) {
        console.error(std::string(kNoMorseHeard));
        return kRefused;
    }
    const std::string& whole = command.morse ? last.morse : last.decoded.text;
    if (whole.compare(0, printed.size(), printed) == 0) {
        print(whole);
        console.print("\n");
    } else {
        // The last reading, on the whole recording, changed words already printed.
        console.print("\n");
        console.note("Relu sur tout l'enregistrement : « " + whole + " »\n");
    }
    if (!console.outputFailed())
        console.note(heardNotes(last));
    return kSucceeded;
}

} // namespace talvirance::cli
