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

    // What is printed stays: a later reading that changes it only adds what follows.
    std::string printed;
    Ecoute last;
    const auto print = [&](const std::string& text, bool all) {
        if (text.compare(0, printed.size(), printed) != 0)
            return;
        // Up to the last word gap: the word being sent may still change.
        const std::size_t end = all ? text.size() : text.rfind(' ');
        if (end == std::string::npos || end <= printed.size())
            return;
        console.print(std::string_view(text).substr(printed.size(), end - printed.size()));
        printed = text.substr(0, end);
    };
    QObject::connect(&listener, &sound::LiveListener::readingChanged, [&](const Ecoute& heard) {
        last = heard;
        if (heard.heard)
            print(command.morse ? heard.morse : heard.decoded.text, false);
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
    print(command.morse ? last.morse : last.decoded.text, true);
    console.print("\n");
    if (!console.outputFailed())
        console.note(heardNotes(last));
    return kSucceeded;
}

} // namespace talvirance::cli
