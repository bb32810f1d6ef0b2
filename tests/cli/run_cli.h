#pragma once

// Runs the built talvirance-cli as a separate process, with its standard streams and exit code.

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace clitest {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

enum class Stdin { File, Pipe };

// An anonymous temporary file, removed from the directory at once.
class TempFile {
public:
    TempFile();
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }

    // Writes `text` where the file stands, then goes back to its start.
    void write(const std::string& text) const;
    // Puts the file's position `offset` bytes from its start.
    void seek(long long offset) const;
    // The whole file.
    std::string read() const;

private:
    int fd_ = -1;
};

// Sets an environment variable of the tests, which the tool inherits, while it lives; a null
// `value` unsets it.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    static void set(const char* name, const char* value);

    const char* name_;
    std::optional<std::string> saved_;
};

// Runs the tool on `stdinFd`; its output and error go to `stdoutFd` and `stderrFd` when they
// are given, else they are captured.
Outcome runCliWithStdin(const std::vector<std::string>& args, int stdinFd, int stdoutFd = -1,
                        int stderrFd = -1);

// Runs the tool with `input` on its standard input, from a file or through a pipe.
Outcome runCli(const std::vector<std::string>& args, const std::string& input = "",
               Stdin how = Stdin::File);

// A run of the tool and everything it must give: exit code, standard output and the whole of
// standard error.
struct CliCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    std::string out;
    std::string err;
};

// Test names instead of byte dumps in the output.
inline void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

inline std::string cliCaseName(const testing::TestParamInfo<CliCase>& info) {
    return info.param.name;
}

// Runs `c` and checks all it must give.
void expectRun(const CliCase& c);

} // namespace clitest
