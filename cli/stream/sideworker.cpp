#include "cli/stream/sideworker.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

namespace talvirance::cli {

namespace {

// Under wine, MinGW's thread library lost a wakeup about once in a few hundred runs of a
// command that starts and stops a dozen workers, and the tool hung: every wait looks again
// after this long, which costs nothing when the wakeup comes.
constexpr std::chrono::milliseconds kLookAgain{50};

// The machine's cores, or as many as TALVIRANCE_THREADS gives (a whole number from 1), so that
// what another machine's count gives can be had again on this one.
std::size_t machineCores() {
    if (const char* given = std::getenv("TALVIRANCE_THREADS")) {
        const std::string_view text = given;
        std::size_t cores = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cores);
        if (error == std::errc{} && end == text.data() + text.size() && cores > 0)
            return cores;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

std::size_t coresUpTo(std::size_t most) {
    static const std::size_t machine = machineCores();
    return std::clamp<std::size_t>(machine, 1, most);
}

SideWorker::~SideWorker() {
    if (!thread_.joinable())
        return;
    thread_.request_stop();
    // Taken and given back, so that the thread is either waiting or yet to look at the stop.
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
    thread_.join();
}

template <class Ready> void SideWorker::waitUntil(std::unique_lock<std::mutex>& lock, Ready ready) {
    while (!ready())
        changed_.wait_for(lock, kLookAgain);
}

void SideWorker::serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        waitUntil(lock, [&] { return static_cast<bool>(work_) || stop.stop_requested(); });
        if (!work_)
            return;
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
    waitUntil(lock, [this] { return !running_; });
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
