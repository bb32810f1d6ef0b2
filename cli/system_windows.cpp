#include "cli/console.h"
#include "cli/system.h"
#include "cli/wide.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <utility>
#include <windows.h>

namespace talvirance::cli::os {
namespace {

// _read and _write take an unsigned int count.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

// The console's code pages as they were before the tool set its output to UTF-8: put back on
// every way out, or the next program in the same console window (cmd's own echo among them)
// would write UTF-8 where the user's programs expect their code page.
UINT savedInputCodePage = 0;
UINT savedOutputCodePage = 0;

void restoreConsoleCodePages() {
    if (savedOutputCodePage != 0)
        SetConsoleOutputCP(savedOutputCodePage);
    if (savedInputCodePage != 0)
        SetConsoleCP(savedInputCodePage);
}

// Ctrl+C and the closing of the window end the process without running atexit's functions.
BOOL WINAPI restoreOnInterrupt(DWORD) {
    restoreConsoleCodePages();
    return FALSE; // and let the default handling end the process
}

int readBytes(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(std::min(size, kMaxTransfer)));
}

// A code page of Windows to UTF-8, through UTF-16.
std::string codePageToUtf8(UINT codePage, std::string_view bytes) {
    if (bytes.empty())
        return {};
    const int wide =
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        wide);
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Standard input read in the console's code page when it is no UTF-8: typed in the console
// or piped from another program in it. Without a console (another program's pipe, a file)
// the input stays UTF-8 and is refused otherwise, as everywhere. A console in UTF-8 that was
// given something else was given Windows-1252, the codes' own code page.
CodePageInput* codePageInput() {
    static CodePageInput* const input = []() -> CodePageInput* {
        const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(kStandardInput)));
        if (savedInputCodePage == 0 || (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE))
            return nullptr;
        return new CodePageInput(
            [](char* buffer, std::size_t size) -> long long {
                return readBytes(kStandardInput, buffer, size);
            },
            [] {
                const UINT page = savedInputCodePage == CP_UTF8 ? 1252 : savedInputCodePage;
                return CodePageInput::CodePage{
                    [page](std::string_view bytes) { return codePageToUtf8(page, bytes); },
                    [page](unsigned char byte) {
                        return IsDBCSLeadByteEx(page, byte) != 0;
                    }};
            });
    }();
    return input;
}

} // namespace

std::string toUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back(); // the terminating zero
    return utf8;
}

std::wstring toWide(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::vector<std::string> startProgram(int, char**) {
    // Text mode would turn LF into CR LF on output and stop reading at the first Ctrl-Z.
    for (const int fd : {0, 1, 2})
        _setmode(fd, _O_BINARY);
    // Everything the tool writes is UTF-8; a console shows it as such, until the tool ends.
    savedInputCodePage = GetConsoleCP();
    savedOutputCodePage = GetConsoleOutputCP();
    if (savedOutputCodePage != 0 && savedOutputCodePage != CP_UTF8) {
        std::atexit(restoreConsoleCodePages);
        SetConsoleCtrlHandler(restoreOnInterrupt, TRUE);
        SetConsoleOutputCP(CP_UTF8);
    }

    // The char arguments of main are in the ANSI code page, which cannot hold every letter.
    std::vector<std::string> args;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            args.push_back(toUtf8(wide[i]));
        LocalFree(wide);
    }
    return args;
}

// A mapped file cannot be shortened on Windows, so the view stays valid until it is unmapped.
std::optional<FileMapping> mapFile(int fd) {
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    const long long length = _filelengthi64(fd);
    const long long position = _lseeki64(fd, 0, SEEK_CUR);
    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK || length <= 0 ||
        position < 0 || position > length)
        return std::nullopt;
    const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr)
        return std::nullopt;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping); // the view keeps the mapping alive
    if (view == nullptr)
        return std::nullopt;
    return FileMapping{static_cast<char*>(view), static_cast<std::size_t>(length),
                       static_cast<std::size_t>(position)};
}

void unmapFile(char* data, std::size_t) {
    UnmapViewOfFile(data);
}

// Unlocking pages that are not locked takes them out of the working set.
void releaseMappedPages(const char* data, std::size_t length) {
    VirtualUnlock(const_cast<char*>(data), length);
}

long long readSome(int fd, char* buffer, std::size_t size) {
    if (fd == kStandardInput)
        if (CodePageInput* input = codePageInput())
            return input->read(buffer, size);
    return readBytes(fd, buffer, size);
}

long long writeSome(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(std::min(size, kMaxTransfer)));
}

// A directory cannot be opened as a file here: the C runtime says EACCES, which is told apart
// so that the message says what the user gave.
int openForReading(const std::string& path) {
    const std::wstring wide = toWide(path);
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            errno = EISDIR;
    }
    return fd;
}

void closeFile(int fd) {
    _close(fd);
}

int openTemporaryFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"tlv", 0, path) == 0) {
        errno = EACCES;
        return -1;
    }
    // GetTempFileNameW made the file under a name of its own; opened again to go on close.
    const HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(path);
        errno = EACCES;
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd < 0)
        CloseHandle(file);
    return fd;
}

namespace {

// The system's own text for a GetLastError() value, in the user's language.
std::string systemText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string said = length > 0 ? toUtf8(text) : "erreur " + std::to_string(error);
    LocalFree(text);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.'))
        said.pop_back();
    return said;
}

// The command line after the program's name, as the C runtime reads it: a name in quotes
// ends at the next quote, another at the first blank.
const wchar_t* argumentsOf(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"')
            ++line;
        if (*line == L'"')
            ++line;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t')
            ++line;
    }
    return line;
}

// Ctrl+C reaches every program of the console: the helper ends on it and says what it
// heard, so the tool waits for it rather than ending first and losing its exit code.
// A handler of our own is not inherited, unlike ignoring Ctrl+C outright.
BOOL WINAPI waitForHelper(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

} // namespace

// The arguments go on as the user wrote them, the line after this program's name.
std::variant<int, std::string> runHelper(const char* program, char**) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return systemText(GetLastError());
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find_last_of(L"\\/") + 1);
    path += toWide(program);
    std::wstring line = L"\"" + path + L"\"" + argumentsOf(GetCommandLineW());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started))
        return systemText(GetLastError());
    CloseHandle(started.hThread);
    SetConsoleCtrlHandler(waitForHelper, TRUE);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}

std::size_t usableCores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        std::size_t cores = 0;
        for (; process != 0; process &= process - 1)
            ++cores;
        return cores;
    }
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return std::max<std::size_t>(1, info.dwNumberOfProcessors);
}

std::string systemErrorText(int error) {
    return std::strerror(error);
}

} // namespace talvirance::cli::os
