/*
 * Runs jobs one at a time on a thread that the first job starts and later ones reuse. A Job hands
 * over its work under the mutex, serve() runs it, and wait() or the Job's destructor blocks until
 * `running_` falls. A Job must therefore end before the next one is made on the same worker, or
 * its work could be overwritten.
 */
#include "cli/sideworker.h"

#include <system_error>
#include <utility>

namespace talvirance::cli {

// The thread asked to stop, and joined, by its own destructor.
SideWorker::~SideWorker() = default;

void SideWorker::serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return static_cast<bool>(work_); })) {
        const std::function<void()> work = std::exchange(work_, {});
        lock.unlock();
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        running_ = false;
        changed_.notify_all();
    }
}

std::exception_ptr SideWorker::finished() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !running_; });
    return std::exchange(failure_, nullptr);
}

SideWorker::Job::Job(SideWorker& worker, std::function<void()> work)
    : worker_(worker) {
    if (!worker_.thread_.joinable()) {
        try {
            worker_.thread_ = std::jthread(
                [served = &worker_](const std::stop_token& stop) { served->serve(stop); });
        } catch (const std::system_error&) {
            // No thread to be had (a limit on threads, say): the job is done here and now.
            try {
                work();
            } catch (...) {
                // Kept for wait() to throw, as from the thread; `running_` is still false, so
                // finished() returns at once.
                worker_.failure_ = std::current_exception();
            }
            return;
        }
    }
    const std::lock_guard lock(worker_.mutex_);
    worker_.work_ = std::move(work);
    worker_.running_ = true;
    worker_.changed_.notify_all();
}

// Leaving a scope early still waits for the work, which may refer to that scope's variables; its
// exception is dropped here.
SideWorker::Job::~Job() {
    if (!waited_)
        worker_.finished();
}

void SideWorker::Job::wait() {
    waited_ = true;
    if (const std::exception_ptr failure = worker_.finished())
        std::rethrow_exception(failure);
}

} // namespace talvirance::cli
