#pragma once

// Work done on a second core beside the caller's, one job at a time, by a thread that lives as
// long as its worker, from its first job on: a thread started for each job was put on the core
// of the thread that started it, and the two took turns there.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace talvirance::cli {

// Below about this many bytes to work on, work is done on the caller's thread: handing it to a
// worker would cost more than it saves.
inline constexpr std::size_t kSideWorkSize = 1 << 20;

// The variable of the environment that sets how many cores the tool uses (a whole number from
// 1 to kMostThreads), in place of those the system lets it run on.
inline constexpr char kThreadsVariable[] = "TALVIRANCE_THREADS";
inline constexpr std::size_t kMostThreads = 64;

// How many cores work may be spread over, 1 to `most`: kThreadsVariable when it is set to a
// number it allows, else the cores the system lets the process run on. Asked once.
std::size_t coresUpTo(std::size_t most);

// Whether work on `size` bytes is worth handing to a worker: there is another core for it, and
// the work is large enough for that to pay. One core runs everything on the caller's thread.
bool sideWorkPays(std::size_t size);

class SideWorker {
public:
    SideWorker() = default;
    ~SideWorker();
    SideWorker(const SideWorker&) = delete;
    SideWorker& operator=(const SideWorker&) = delete;

    // A job running on the worker, waited for at the latest when it is destroyed, so that
    // what the job uses may be left however the caller leaves.
    class Job {
    public:
        Job(SideWorker& worker, std::function<void()> work);
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

        // Waits for the job's end, and throws again what it threw.
        void wait();

    private:
        SideWorker& worker_;
        bool waited_ = false;
    };

private:
    void serve(const std::stop_token& stop);
    // Waits for the job's end, and returns what it threw.
    std::exception_ptr finished();
    // Waits on changed_ until `ready()`.
    template <class Ready> void waitUntil(std::unique_lock<std::mutex>& lock, Ready ready);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> work_; // the job to run, empty once taken
    bool running_ = false;       // from the job's start to its end
    std::exception_ptr failure_;
    std::jthread thread_; // last: stopped and joined before the rest goes
};

} // namespace talvirance::cli
