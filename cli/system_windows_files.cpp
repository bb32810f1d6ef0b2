// The files the tool writes (-o) and the interruptions that must not leave them half written,
// on Windows; the rest of the system layer is in system_windows.cpp.

#include "cli/system.h"
#include "cli/wide.h"

#include <atomic>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace talvirance::cli::os {
namespace {

// The file the handler below removes: held while `removed` is set.
std::wstring removedPath;
int removedFd = -1;
std::atomic<bool> removed{false};

// Runs on a thread of its own; the default handler, after it, ends the tool. The file is
// closed first: Windows removes no file that is open.
BOOL WINAPI removeAndStop(DWORD) {
    if (removed.exchange(false)) {
        _close(removedFd);
        DeleteFileW(removedPath.c_str());
    }
    return FALSE;
}

} // namespace

int createRemovedOnInterrupt(const std::string& path) {
    static const bool handled = SetConsoleCtrlHandler(removeAndStop, TRUE) != 0;
    (void)handled;
    const std::wstring wide = toWide(path);
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
        removed.store(false);
        removedPath = wide;
        removedFd = fd;
        removed.store(true);
    }
    return fd;
}

void keepOnInterrupt() {
    removed.store(false);
}

// A mapped file cannot be shortened here.
void nameMappedFile(const std::string&) {}

} // namespace talvirance::cli::os
