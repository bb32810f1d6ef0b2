// Test doubles for the platform services of the shift panel, the key dialog and
// the start and exit screen (message boxes that record, a scripted random
// source, a timer fired on demand, an exit that counts), and the keyboard order.
#pragma once

#include "app/platform.h"
#include "tests/support/fakeaudio.h"

#include <QPageRanges>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace talvirance::testing {

class RecordingBoxes final : public MessageBoxes {
public:
    struct Shown {
        QPointer<QWidget> parent;
        QString text;
        MessageIcon icon;
    };
    void showError(QWidget* parent, const QString& text, MessageIcon icon) override {
        shown.push_back({parent, text, icon});
    }
    std::vector<Shown> shown;
};

// Gives the queued draws in order, then 0.5; records each seeding.
class ScriptedRandom final : public RandomSource {
public:
    void seedFromClock() override {
        ++seedings;
        drawsSinceSeeding = 0;
    }
    float next() override {
        ++drawsSinceSeeding;
        if (draws.empty())
            return 0.5f;
        const float u = draws.front();
        draws.pop_front();
        return u;
    }
    std::deque<float> draws;
    int seedings = 0;
    int drawsSinceSeeding = 0;
};

// The one running timer of the program under test; fire() runs it as if its time had come.
class ManualTimers {
public:
    std::unique_ptr<OneShotTimer> make() { return std::make_unique<Timer>(*this, ++created_); }

    bool running() const { return static_cast<bool>(pending_); }
    int lastInterval() const { return lastInterval_; }
    int starts() const { return starts_; }
    void fire() {
        auto onTimeout = std::exchange(pending_, nullptr);
        owner_ = 0;
        if (onTimeout)
            onTimeout();
    }

private:
    class Timer final : public OneShotTimer {
    public:
        Timer(ManualTimers& timers, int id)
            : timers_(timers)
            , id_(id) {}
        ~Timer() override { stop(); }
        void start(int milliseconds, std::function<void()> onTimeout) override {
            timers_.pending_ = std::move(onTimeout);
            timers_.owner_ = id_;
            timers_.lastInterval_ = milliseconds;
            ++timers_.starts_;
        }
        void stop() override {
            if (timers_.owner_ == id_) {
                timers_.pending_ = nullptr;
                timers_.owner_ = 0;
            }
        }

    private:
        ManualTimers& timers_;
        int id_;
    };

    std::function<void()> pending_;
    int owner_ = 0;
    int created_ = 0;
    int lastInterval_ = 0;
    int starts_ = 0;
};

class CountingExit final : public ProgramExit {
public:
    void endNow() override { ++calls; }
    int calls = 0;
};

// Answers the file and print dialogs as a test has set, and counts the questions. An
// accepted printer prints into the PDF file `printedTo`.
class ScriptedDocuments final : public DocumentDialogs {
public:
    QString saveFileName(QWidget*, const QString& caption, const QString&,
                         const QString&) override {
        captions.push_back(caption);
        return fileName;
    }
    QString openFileName(QWidget*, const QString& caption, const QString&) override {
        captions.push_back(caption);
        return openName;
    }
    bool setUpPrinter(QWidget*, QPrinter& printer, int pageCount) override;

    QString fileName;
    QString openName;
    QString printedTo;
    // The pages chosen in the print dialog, as its box takes them ("2-3"); empty: all.
    QString pageRange;
    // The pages the last print dialog offered, and the last page it let the user choose.
    QString offeredRange;
    int offeredPageCount = 0;
    std::vector<QString> captions;
    int printers = 0;
};

// All six fakes, and the services that hand them out.
struct FakeServices {
    RecordingBoxes boxes;
    ScriptedRandom random;
    ManualTimers timers;
    CountingExit exit;
    ScriptedDocuments documents;
    FakeAudio audio;
    FakeMicrophone microphone;
    PlatformServices services{boxes,
                              random,
                              [this] { return timers.make(); },
                              exit,
                              documents,
                              [this] { return audio.make(); },
                              [this] {
                                  return microphone.make();
                              }};
};

inline bool ScriptedDocuments::setUpPrinter(QWidget*, QPrinter& printer, int pageCount) {
    ++printers;
    offeredRange = printer.pageRanges().toString();
    offeredPageCount = pageCount;
    if (printedTo.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printedTo);
    printer.setPageRanges(QPageRanges::fromString(pageRange));
    return true;
}

// The object names of the `count` controls that Tab visits from `first` on.
inline std::vector<QString> focusOrder(QWidget* first, int count) {
    std::vector<QString> order;
    for (QWidget* widget = first; static_cast<int>(order.size()) < count;
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName());
    return order;
}

} // namespace talvirance::testing
