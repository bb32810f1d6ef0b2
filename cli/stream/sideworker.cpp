#include "cli/stream/sideworker.h"

#include "cli/system.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace talvirance::cli {

namespace {

// Under wine, MinGW's thread library lost a wakeup about once in a few hundred runs of a
// command that starts and stops a dozen workers, and the tool hung: every wait looks again
// after this long, which costs nothing when the wakeup comes.
constexpr std::chrono::milliseconds kLookAgain{50};

// kThreadsVariable's number, or nothing when it is not set to one it allows.
std::optional<std::size_t> threadsAsked() {
    const char* const asked = std::getenv(kThreadsVariable);
    if (asked == nullptr)
        return std::nullopt;
    std::size_t threads = 0;
    const char* const end = asked + std::strlen(asked);
    const auto [stop, error] = std::from_chars(asked, end, threads);
    if (error != std::errc() || stop != end || threads < 1 || threads > kMostThreads)
        return std::nullopt;
    return threads;
}

} // namespace

std::size_t coresUpTo(std::size_t most) {
    static const std::size_t cores = threadsAsked().value_or(os::usableCores());
    return std::clamp<std::size_t>(cores, 1, most);
}

bool sideWorkPays(std::size_t size) {
    return size >= kSideWorkSize && coresUpTo(2) > 1;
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
