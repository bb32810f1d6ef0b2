#pragma once

// A file that a command writes (its -o), whole or not at all: the bytes go into a file of a
// name of its own in the target's folder, renamed over the target once complete. Until then
// an error, the end of the command or an interruption (os::createRemovedOnInterrupt) removes it, so
// that two runs on one target never write into the same file and none leaves one behind.

#include <optional>
#include <string>
#include <string_view>

namespace talvirance::cli {

class OutputFile {
public:
    // `target` in UTF-8. Creates the file beside it.
    explicit OutputFile(std::string target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Why the file could not be created, in French, or nothing.
    const std::optional<std::string>& openError() const { return openError_; }

    // Writes `bytes`; after a failed write the rest is dropped, and commit() says so.
    void write(std::string_view bytes);

    // Puts the file in the target's place: why it could not, in French, or nothing. Either
    // way the file beside the target is gone.
    std::optional<std::string> commit();

private:
    void discard();

    std::string target_;
    std::string partial_;
    int fd_ = -1;
    int writeError_ = 0;
    std::optional<std::string> openError_;
};

} // namespace talvirance::cli
