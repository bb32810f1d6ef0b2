/*
 * Backs the program's platform services with Qt and the standard library: message boxes, file and
 * print dialogs, random numbers, one-shot timers and the end of the process. Callers get them
 * through the bundle that qtPlatformServices() returns. The boxes, the random source, the exit and
 * the dialogs are single objects shared by all who call that function, while timers and audio
 * devices come from factories.
 */
#include "platform.h"
#include "windowframe.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace talvirance {
namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    void showError(QWidget* parent, const QString& text, MessageIcon icon) override {
        QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                         : QMessageBox::Warning,
                        QStringLiteral("Erreur"), text, QMessageBox::Ok, parent);
        frameWithCloseBoxOnly(&box, Qt::Dialog);
        box.exec();
    }
};

class ClockSeededRandom final : public RandomSource {
public:
    // Without this call the engine keeps its fixed default seed, and next() gives the same
    // sequence at each run.
    void seedFromClock() override {
        engine_.seed(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
    }
    float next() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

private:
    std::mt19937 engine_;
};

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer() {
        timer_.setSingleShot(true);
        // Qt's default coarse timers may fire 5 % early or late: a quarter of a second on the
        // screen's five seconds.
        timer_.setTimerType(Qt::PreciseTimer);
    }
    void start(int milliseconds, std::function<void()> onTimeout) override {
        // Drops the callback of an earlier start(); otherwise a timer started again would call the
        // old one as well as the new.
        QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
        timer_.start(milliseconds);
    }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

class QtProgramExit final : public ProgramExit {
public:
    void endNow() override {
        // Text copied from this program may live only in its own process, so the event loop is
        // left in the normal way and Qt can hand the clipboard over. exit() only asks the loop to
        // end: in this case endNow() returns to its caller.
        if (QGuiApplication::clipboard()->ownsClipboard()) {
            QApplication::exit(0);
            return;
        }
        // Nothing is saved, so nothing needs undoing: the system reclaims the memory, the
        // windows and the connections at once, however large the messages were.
        std::fflush(nullptr);
        // _Exit() runs no destructors or exit handlers and may leave stdio buffers unwritten,
        // hence the flush just before.
        std::_Exit(0);
    }
};

class QtDocumentDialogs final : public DocumentDialogs {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    }
    bool setUpPrinter(QWidget* parent, QPrinter& printer, int pageCount) override {
        QPrintDialog dialog(&printer, parent);
        // A count of 0 would give the range 1 to 0, so the dialog then keeps its default limits.
        if (pageCount > 0)
            dialog.setMinMax(1, pageCount);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

PlatformServices qtPlatformServices() {
    static QtMessageBoxes boxes;
    static ClockSeededRandom random;
    static QtProgramExit exit;
    static QtDocumentDialogs documents;
    return {boxes,
            random,
            [] { return std::make_unique<QtOneShotTimer>(); },
            exit,
            documents,
            sound::makeSystemAudioOutput,
            sound::makeSystemAudioInput};
}

} // namespace talvirance
