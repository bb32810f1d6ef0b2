#include "longwork.h"

#include "windowframe.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace talvirance {
namespace {

// What a title bar takes beside its title, in lines of its text: margins, icon and close box.
constexpr int titleBarRoomInLines = 6;

} // namespace

struct LongWork::Run {
    std::function<void()> then;
};

LongWork::LongWork(QWidget* window, QString progressText)
    : window_(window)
    , progressText_(std::move(progressText)) {
    progressTimer_.setSingleShot(true);
    progressTimer_.setInterval(progressDelayMs);
    connect(&progressTimer_, &QTimer::timeout, this, &LongWork::showProgress);
}

LongWork::~LongWork() {
    cancel();
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void LongWork::run(qsizetype size, Work work) {
    if (size < backgroundSize) {
        cancel();
        work()();
        return;
    }
    runOnWorker(std::move(work));
}

void LongWork::runOnWorker(Work work) {
    cancel();
    auto run = std::make_shared<Run>();
    current_ = run;
    QThread* thread = QThread::create([run, work = std::move(work)] {
        // Nothing may escape the thread; the run then ends without a result.
        try {
            run->then = work();
        } catch (...) {
            run->then = nullptr;
        }
    });
    threads_.push_back(thread);
    // Queued to this thread, where the result is used.
    connect(thread, &QThread::finished, this, [this, run, thread] { finish(run, thread); });
    beginWaiting();
    thread->start();
}

void LongWork::finish(const std::shared_ptr<Run>& run, QThread* thread) {
    threads_.erase(std::find(threads_.begin(), threads_.end(), thread));
    thread->wait();
    thread->deleteLater();
    if (run != current_)
        return;
    current_.reset();
    endWaiting();
    // Moved out, so that what it holds is freed as soon as it has run.
    const std::function<void()> then = std::move(run->then);
    if (then)
        then();
}

void LongWork::cancel() {
    if (!current_)
        return;
    current_.reset();
    endWaiting();
}

void LongWork::beginWaiting() {
    if (progressText_.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
    progressTimer_.start();
}

void LongWork::endWaiting() {
    if (progressText_.isEmpty())
        return;
    progressTimer_.stop();
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    if (progress_) {
        progress_->hide();
        progress_->deleteLater();
    }
}

void LongWork::showProgress() {
    progress_ = new QProgressDialog(progressText_, QStringLiteral("Annuler"), 0, 0, window_);
    progress_->setObjectName(QStringLiteral("Progression"));
    frameWithCloseBoxOnly(progress_, Qt::Dialog);
    progress_->setWindowTitle(window_->windowTitle());
    // Wide enough for the title bar to show the whole name, with the window manager's icon
    // and close box: by itself the window is as narrow as its text.
    QFont title = progress_->font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    progress_->setMinimumWidth(metrics.horizontalAdvance(progress_->windowTitle()) +
                               titleBarRoomInLines * metrics.height());
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    connect(progress_, &QProgressDialog::canceled, this, &LongWork::cancel);
    progress_->show();
}

// While the window waits, its controls and menus take no input: a second press or a
// change of view would act on messages about to be replaced.
bool LongWork::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop: {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == window_;
    }
    default:
        return false;
    }
}

} // namespace talvirance
