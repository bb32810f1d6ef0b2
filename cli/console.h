#pragma once

#include "cli/stream/fdsink.h"

#include <cstddef>
#include <functional>
#include <string>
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

// Standard input typed in a console or written into a pipe by cmd and Windows programs, which
// use the console's code page (850 in a French cmd), not UTF-8. Bytes pass as they are while
// they are ASCII, the same in every code page; at the first other byte, a text that goes on in
// well-formed UTF-8 stays as it is (a later bad byte is then refused as anywhere), and any
// other is read from there to its end in the code page, handed on in UTF-8.
class CodePageInput {
public:
    // Like read(2): bytes moved, 0 at the end, -1 on an error.
    using Reader = std::function<long long(char* buffer, std::size_t size)>;
    struct CodePage {
        // Whole characters of the code page, in UTF-8.
        std::function<std::string(std::string_view bytes)> toUtf8;
        // The first byte of a two-byte character (never, in a one-byte code page).
        std::function<bool(unsigned char byte)> isLeadByte;
    };

    // `codePage` is asked once, when the input turns out not to be UTF-8.
    CodePageInput(Reader read, std::function<CodePage()> codePage);

    // The input in UTF-8, like read(2).
    long long read(char* buffer, std::size_t size);

private:
    enum class Reading { Ascii, Utf8, CodePage };

    void take(std::string_view block);
    void startCodePage();
    // `bytes` converted after what is pending; a lead byte that the end of the block cut from
    // its second byte waits for the next block, unless these are the `last` bytes.
    void append(std::string bytes, bool last = false);

    Reader read_;
    std::function<CodePage()> askCodePage_;
    CodePage codePage_;
    Reading reading_ = Reading::Ascii;
    std::string raw_;
    std::string pending_; // converted, handed on from taken_
    std::size_t taken_ = 0;
    std::string held_; // the end of a block, read with the next
};

} // namespace talvirance::cli
