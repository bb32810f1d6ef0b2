// Platform services that tests must control. Each window takes a reference to
// the services it uses; the program passes the Qt implementations below, and
// the tests pass fakes, so no test ever blocks on a dialog, waits five seconds
// or ends its own process.
#pragma once

#include "sound/audioinput.h"
#include "sound/audiooutput.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace talvirance {

// The icon of a user-error message box.
enum class MessageIcon { Information, Exclamation };

// A modal message box with the title "Erreur" and one OK button.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void showError(QWidget* parent, const QString& text, MessageIcon icon) = 0;
};

// A uniform generator in [0, 1), seeded from the clock.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual float next() = 0;
};

// A single-shot timer that calls back on the user-interface thread.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    virtual void start(int milliseconds, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
};

// Ends the program at once, with no teardown. Only while the program holds the
// clipboard does it shut down in order instead, which is what hands the
// clipboard's content over to the system (or to a clipboard manager) so that
// it outlives the program.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void endNow() = 0;
};

// The system's modal dialogs that choose where a document goes.
class DocumentDialogs {
public:
    virtual ~DocumentDialogs() = default;
    // The file to write, proposing `suggested`; empty when the user gives up.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
    // The file to read, among those `filter` shows; empty when the user gives up.
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QString& filter) = 0;
    // Lets the user choose and set up `printer` for a document of `pageCount` pages (the
    // pages offered go no further); false when the user gives up.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer, int pageCount) = 0;
};

// The services a running program uses, all of them Qt's.
struct PlatformServices {
    MessageBoxes& messageBoxes;
    RandomSource& random;
    std::function<std::unique_ptr<OneShotTimer>()> makeTimer;
    ProgramExit& exit;
    DocumentDialogs& documents;
    // Where the Morse player sends its sound.
    std::function<std::unique_ptr<sound::AudioOutput>()> makeAudioOutput;
    // Where live Morse is heard from.
    std::function<std::unique_ptr<sound::AudioInput>()> makeAudioInput;
};

// The Qt implementations, alive for the whole program.
PlatformServices qtPlatformServices();

} // namespace talvirance
