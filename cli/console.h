#pragma once

#include "cli/stream/fdsink.h"

#include <string_view>

namespace talvirance::cli {

// Standard output and standard error of the tool, written without buffering of their own so
// that every failed write is seen. A failed write turns the run's exit code into 3, and the
// reason is said on standard error as far as that can still be written.
class Console {
public:
    Console();

    FdSink& output() { return out_; }
    void print(std::string_view text) { out_.write(text); }
    // Notes that go with a result (a report, unknown groups), on standard error as they are.
    void note(std::string_view text) { err_.write(text); }
    // "talvirance-cli : " `message`, on its own line of standard error.
    void error(std::string_view message);

    bool outputFailed() const { return out_.error() != 0; }

    // `status`, unless a write failed: then kInputOutputError, once the reason is said.
    int exitCode(int status);

private:
    FdSink out_;
    FdSink err_;
};

} // namespace talvirance::cli
