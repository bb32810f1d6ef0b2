// Work too long for the user-interface thread, such as coding or decoding a
// message of megabytes: it runs on a thread of its own while the window keeps
// painting, then hands its result to the user-interface thread. Work on a
// small text runs at once instead, so that it ends before the call returns,
// as every event of the window does.
//
// A window that waits for the work (the main window after "Valider >>") takes
// no input meanwhile and says so: a busy pointer at once, and after half a
// second a progress window whose "Annuler" button drops the work.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QProgressDialog;
class QThread;
class QWidget;

namespace talvirance {

class LongWork : public QObject {
    Q_OBJECT
public:
    // Runs on the worker thread, reading only what it was given, and returns what then runs
    // on the user-interface thread with its result.
    using Work = std::function<std::function<void()>()>;

    // Texts of fewer characters than this are handled at once.
    static constexpr qsizetype backgroundSize = 256 * 1024;
    // How long work runs before the progress window shows.
    static constexpr int progressDelayMs = 500;

    // With a `progressText`, `window` waits for each run as said above; without, runs are silent.
    LongWork(QWidget* window, QString progressText);
    // Waits for the threads still running; their results are dropped.
    ~LongWork() override;

    // Whether a run is under way.
    bool busy() const { return static_cast<bool>(current_); }

    // Runs `work` for a text of `size` characters: at once when small, else on a worker
    // thread. A run still under way is dropped first.
    void run(qsizetype size, Work work);
    // Runs `work` on a worker thread whatever its size, for work whose length is not known
    // beforehand. A run still under way is dropped first.
    void runOnWorker(Work work);
    // Drops the run under way: its thread ends on its own, and its result is not used.
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Run;
    void finish(const std::shared_ptr<Run>& run, QThread* thread);
    void beginWaiting();
    void endWaiting();
    void showProgress();

    QWidget* window_;
    QString progressText_;
    std::shared_ptr<Run> current_;
    std::vector<QThread*> threads_;
    QPointer<QProgressDialog> progress_;
    QTimer progressTimer_;
};

} // namespace talvirance
