// Jobs run on the worker's own thread, one after another; what a job throws comes back to the
// caller, and a job is waited for however its caller leaves.

#include "cli/stream/sideworker.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace talvirance::cli {
namespace {

TEST(SideWorker, RunsEachJobOnItsOwnThreadAndGivesBackWhatItThrows) {
    SideWorker worker;
    std::thread::id ranOn;
    for (int round = 0; round < 3; ++round) {
        std::thread::id thisRound;
        SideWorker::Job job(worker, [&thisRound] { thisRound = std::this_thread::get_id(); });
        job.wait();
        EXPECT_NE(thisRound, std::this_thread::get_id());
        if (round > 0) {
            EXPECT_EQ(thisRound, ranOn) << "one thread for every job";
        }
        ranOn = thisRound;
    }
    SideWorker::Job failing(worker, [] { throw std::runtime_error("plus de place"); });
    EXPECT_THROW(failing.wait(), std::runtime_error);
    int after = 0;
    SideWorker::Job next(worker, [&after] { after = 1; });
    next.wait();
    EXPECT_EQ(after, 1) << "a failed job leaves the worker serving";
}

TEST(SideWorker, WaitsForAJobLeftUnwaited) {
    SideWorker worker;
    int done = 0;
    try {
        SideWorker::Job job(worker, [&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = 1;
        });
        throw std::runtime_error("le code a échoué");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(done, 1);
    // Nor does a failure that nobody waited for reach the next job.
    {
        SideWorker::Job failing(worker, [] { throw std::runtime_error("perdu"); });
    }
    SideWorker::Job next(worker, [] {});
    EXPECT_NO_THROW(next.wait());
}

} // namespace
} // namespace talvirance::cli
