#include "cli/console.h"

#include "cli/errortext.h"
#include "cli/exitcodes.h"
#include "cli/system.h"
#include "engine/text/utf8check.h"
#include "engine/text/utf8sequence.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace talvirance::cli {
namespace {

constexpr std::size_t kReadSize = 1 << 16;

// The start of a UTF-8 sequence that the end of a block may have cut.
bool cutSequence(std::string_view bytes) {
    return bytes.size() < kLongestSequence &&
           static_cast<unsigned char>(bytes[0]) >= kTwoByteLead &&
           std::all_of(bytes.begin() + 1, bytes.end(),
                       [](char c) { return isContinuationByte(static_cast<unsigned char>(c)); });
}

} // namespace

Console::Console()
    : out_(os::kStandardOutput)
    , err_(os::kStandardError) {}

void Console::error(std::string_view message) {
    err_.write("talvirance-cli : " + std::string(message) + "\n");
}

int Console::exitCode(int status) {
    if (out_.error() != 0) {
        error("écriture sur la sortie standard impossible : " + errorText(out_.error()));
        return kInputOutputError;
    }
    if (const int failed = err_.error(); failed != 0) {
        // Best effort: the stream that failed is the only one left to say it on.
        FdSink retry(os::kStandardError);
        retry.write("talvirance-cli : écriture sur la sortie d'erreur impossible : " +
                    errorText(failed) + "\n");
        return kInputOutputError;
    }
    return status;
}

CodePageInput::CodePageInput(Reader read, std::function<CodePage()> codePage)
    : read_(std::move(read))
    , askCodePage_(std::move(codePage)) {}

long long CodePageInput::read(char* buffer, std::size_t size) {
    while (pending_.size() == taken_) {
        pending_.clear();
        taken_ = 0;
        raw_.resize(kReadSize);
        const long long got = read_(raw_.data(), raw_.size());
        if (got <= 0) {
            // What waited for a next block has none: a lone lead byte, or a text whose only
            // other bytes end it, which is then no UTF-8.
            if (got == 0 && !held_.empty()) {
                if (reading_ == Reading::Ascii)
                    startCodePage();
                append(std::exchange(held_, {}), true);
            }
            if (pending_.empty())
                return got;
            break;
        }
        take(std::string_view(raw_.data(), static_cast<std::size_t>(got)));
    }
    const std::size_t count = std::min(size, pending_.size() - taken_);
    std::memcpy(buffer, pending_.data() + taken_, count);
    taken_ += count;
    return static_cast<long long>(count);
}

void CodePageInput::take(std::string_view block) {
    std::string joined;
    if (!held_.empty()) {
        joined = std::exchange(held_, {}) + std::string(block);
        block = joined;
    }
    if (reading_ == Reading::Ascii) {
        const auto other = std::find_if(block.begin(), block.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        });
        const auto ascii = static_cast<std::size_t>(other - block.begin());
        pending_.append(block.substr(0, ascii));
        block.remove_prefix(ascii);
        if (block.empty())
            return;
        const std::optional<std::size_t> invalid = firstInvalidUtf8(block);
        if (!invalid || *invalid > 0) {
            reading_ = Reading::Utf8; // a whole UTF-8 character first
        } else if (cutSequence(block)) {
            held_ = std::string(block); // decided with the next block
            return;
        } else {
            startCodePage();
        }
    }
    if (reading_ == Reading::Utf8)
        pending_.append(block);
    else
        append(std::string(block));
}

void CodePageInput::startCodePage() {
    reading_ = Reading::CodePage;
    codePage_ = askCodePage_();
}

void CodePageInput::append(std::string bytes, bool last) {
    if (!last && !bytes.empty() && codePage_.isLeadByte(static_cast<unsigned char>(bytes.back()))) {
        // Whether that last byte is the second of a pair, or a lead byte left alone.
        std::size_t i = 0;
        while (i + 1 < bytes.size())
            i += codePage_.isLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + 1 == bytes.size()) {
            held_ = bytes.back();
            bytes.pop_back();
        }
    }
    pending_ += codePage_.toUtf8(bytes);
}

} // namespace talvirance::cli
