#pragma once

// What the tests of talvirance-cli ask of the operating system to run the tool, one
// implementation per system (process_posix.cpp, process_windows.cpp). Descriptors are read and
// written with the tool's own os::readSome and os::writeSome.

#include <string>
#include <vector>

namespace clitest::os {

// A read-write file in `directory` (which ends with a separator) whose name is gone once it is
// closed, or -1.
int createTempFile(const std::string& directory);
// A pipe whose ends a started program does not inherit, {read end, write end}, or {-1, -1}.
std::vector<int> createPipe();
void seekTo(int fd, long long offset);
void closeFd(int fd);

// Runs `program` with `args` and its standard input, output and error on the three descriptors,
// and waits for its end. Its exit code, 128 + the signal that killed it, or -1 if it did not start.
int runProcess(const std::string& program, const std::vector<std::string>& args, int in, int out,
               int err);

// POSIX only, for the tests of signals: runProcess in two steps, with signals sent between.
// The started program's id, or -1.
int startProcess(const std::string& program, const std::vector<std::string>& args, int in, int out,
                 int err);
// Waits for the end of the program started as `id`: its exit code, or 128 + the signal that
// killed it.
int waitForProcess(int id);
void sendSignal(int id, int signal);

// A descriptor on which every write fails for lack of room (/dev/full), or -1 where the system
// has no such device.
int openFullDevice();
// A descriptor open on a directory, which reading fails on, or -1.
int openDirectory();

} // namespace clitest::os
