/*
 * Starts the tool on Windows with three descriptors as its standard streams and gives back its
 * exit code. The arguments are joined into one quoted command line, and the descriptors are
 * duplicated as inheritable handles just for the launch. Files and pipes are otherwise opened as
 * not inheritable and in binary mode, so the tool gets no stray handle and bytes pass unchanged.
 */
#include "cli/wide.h"
#include "process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace clitest::os {
namespace {

using talvirance::cli::os::toWide;

// One argument quoted the way CommandLineToArgvW and the C runtime read it back: backslashes
// are literal except in front of a quote, where they are doubled.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // For a\"b one backslash is pending at the quote, so 2 * 1 + 1 = 3 are written before it:
        // "a\\\"b". The quotes around each argument also keep an empty one from vanishing.
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

// A copy of the descriptor's handle that the started program inherits.
HANDLE inheritable(int fd) {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(_get_osfhandle(fd)),
                    GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS);
    return copy;
}

} // namespace

int createTempFile(const std::string& directory) {
    wchar_t path[MAX_PATH];
    if (GetTempFileNameW(toWide(directory).c_str(), L"tlv", 0, path) == 0)
        return -1;
    // GetTempFileNameW has already created the file, so it is opened without _O_CREAT;
    // _O_TEMPORARY deletes it on closing.
    return _wopen(path, _O_RDWR | _O_BINARY | _O_TEMPORARY | _O_NOINHERIT);
}

std::vector<int> createPipe() {
    int fds[2] = {-1, -1};
    if (_pipe(fds, 1 << 16, _O_BINARY | _O_NOINHERIT) != 0)
        return {-1, -1};
    return {fds[0], fds[1]};
}

void seekTo(int fd, long long offset) {
    _lseeki64(fd, offset, SEEK_SET);
}

void closeFd(int fd) {
    _close(fd);
}

int runProcess(const std::string& program, const std::vector<std::string>& args, int in, int out,
               int err) {
    std::wstring line;
    appendQuoted(line, toWide(program));
    for (const std::string& arg : args) {
        line += L' ';
        appendQuoted(line, toWide(arg));
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(in);
    startup.hStdOutput = inheritable(out);
    startup.hStdError = inheritable(err);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    // Closed before the wait, started or not: a copy of a pipe's read end kept here would stop the
    // feeder's writes from failing once the tool has gone.
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        CloseHandle(handle);
    if (!started)
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

int openFullDevice() {
    return -1;
}

// Directories open as handles only with backup semantics; reading such a handle fails.
int openDirectory() {
    const HANDLE directory =
        CreateFileW(L"C:\\", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE)
        return -1;
    // The descriptor now owns the handle, so closeFd releases both.
    return _open_osfhandle(reinterpret_cast<intptr_t>(directory), _O_RDONLY);
}

} // namespace clitest::os
