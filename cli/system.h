#pragma once

// What talvirance-cli asks of the operating system. Each system has its own implementation
// (system_posix.cpp, system_windows.cpp); the rest of the tool is the same everywhere.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace talvirance::cli::os {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Readies the process: standard streams pass bytes as they are (LF stays LF), system error
// texts come in the user's language. Returns the arguments after the program's name, in UTF-8.
std::vector<std::string> startProgram(int argc, char** argv);

// The whole of a regular, non-empty file mapped read-only, and where `fd` stands in it.
struct FileMapping {
    char* data;
    std::size_t length;
    std::size_t position;
};

// Maps the file open on `fd`, or nothing when it is not a regular non-empty file or cannot be
// mapped (then it is read like a pipe).
std::optional<FileMapping> mapFile(int fd);
void unmapFile(char* data, std::size_t length);
// Lets the system take back the whole pages of [data, data + length), part of a mapping: they
// are read from the file again if touched. A mapped file read once in order so never stays
// whole in memory.
void releaseMappedPages(const char* data, std::size_t length);

// Like read(2) and write(2): the number of bytes moved (0 at the end of the input), or -1 with
// errno set. A call may move fewer bytes than asked.
long long readSome(int fd, char* buffer, std::size_t size);
long long writeSome(int fd, const char* data, std::size_t size);

// Opens the file at `path` (UTF-8) for reading: its descriptor, or -1 with errno set.
int openForReading(const std::string& path);
void closeFile(int fd);

// Creates an empty file open for reading and writing in the system's folder for temporary
// files, readable by the user alone, which goes away once closed: its descriptor, or -1 with
// errno set.
int openTemporaryFile();

// Creates the file at `path` (UTF-8) for writing, readable and writable as the user's new
// files are, and fails with EEXIST when a file has that name already: its descriptor, or -1
// with errno set. From then on until keepOnInterrupt(), an interruption that ends the tool
// (SIGINT, SIGTERM or SIGHUP, unless it is ignored; on Windows Ctrl+C, Ctrl+Break or the
// console closed) first removes the file, however soon it comes; the tool then ends as the
// interruption ends it. One file at a time.
int createRemovedOnInterrupt(const std::string& path);
void keepOnInterrupt();

// Names the file that mapFile() maps next in the error the tool ends with (exit code 3) if
// the file is shortened while it is read, where the system says so (SIGBUS): `subject` is
// the error's start, such as "le fichier « lettre.txt »".
void nameMappedFile(const std::string& subject);
// The program that draws the game sheets, installed with the tool.
#ifdef _WIN32
inline constexpr char kSheetProgram[] = "talvirance-fiche.exe";
#else
inline constexpr char kSheetProgram[] = "talvirance-fiche";
#endif

// Runs `program`, found in this program's folder or in the folder of its helpers, in this
// program's place: with the arguments of `argv` (main()'s) and the same standard streams and
// environment. Gives its exit code, or, when it cannot be started, the system's reason. On
// POSIX the process becomes it, and nothing comes back once it has started.
std::variant<int, std::string> runHelper(const char* program, char** argv);

// How many cores the system lets this process run on (its affinity: taskset, a container, a
// job scheduler), at least 1.
std::size_t usableCores();

// The system's own text for an errno value, in the user's language where it has one.
std::string systemErrorText(int error);

} // namespace talvirance::cli::os
