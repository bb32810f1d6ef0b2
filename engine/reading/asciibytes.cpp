/*
 * Turns groups of binary digits back into text, one part of the code at a time. Separator runs
 * leave their blank or full stop pending until the next group or the end, and bytes above 127
 * gather in a buffer until something else has to be written. Both outlive a part, so a character
 * may straddle two parts; finish() writes what remains and comes last, once, since it moves the
 * result out.
 */
#include "engine/reading/asciibytes.h"

#include "engine/text/utf8check.h"
#include "engine/text/windows1252.h"

#include <utility>

namespace talvirance {

AsciiBytesReader::AsciiBytesReader(const Sink& text, std::size_t chunkSize)
    : out_(text, chunkSize) {
    result_.guesses.asciiBytes = true;
}

void AsciiBytesReader::read(std::string_view part, bool last) {
    forEachPiece(
        part, [&](std::string_view group, std::size_t pos) { readGroup(group, partStart_ + pos); },
        [&](std::string_view run) {
            // Separators before the first group write nothing.
            if (groupIndex_ == 0)
                return;
            const bool atEnd = last && run.end() == part.end();
            switch (breakOfRun(run)) {
            case GroupBreak::Sentence:
                pending_ = atEnd ? "." : ". ";
                break;
            case GroupBreak::Word:
                pending_ = atEnd ? "" : " ";
                break;
            case GroupBreak::Letter:
                break;
            }
        });
    partStart_ += part.size();
}

void AsciiBytesReader::readGroup(std::string_view group, std::size_t offset) {
    const bool binary = group.find_first_not_of("01") == group.npos;
    // 14 digits are not two bytes of 7: the width stays 8, 14 % 8 is 6, and the group is unknown.
    const std::size_t width = group.size() == 7 ? 7 : 8;
    if (!pending_.empty()) {
        // The buffered bytes stand before the separator, so they must go out first.
        flushHighBytes();
        out_.append(pending_);
        pending_ = {};
    }
    if (!binary || group.size() % width != 0) {
        flushHighBytes();
        out_.put('[');
        out_.append(group);
        out_.put(']');
        // The list is capped, but the count below goes on.
        if (result_.unknownGroups.size() < kListedUnknownGroups)
            result_.unknownGroups.push_back({std::string(group), offset, groupIndex_});
        ++result_.unknownCount;
        ++groupIndex_;
        return;
    }
    for (std::size_t start = 0; start < group.size(); start += width) {
        unsigned value = 0;
        for (std::size_t i = start; i < start + width; ++i)
            value = 2 * value + (group[i] == '1' ? 1u : 0u);
        putByte(static_cast<unsigned char>(value), group.substr(start, width), offset + start);
    }
}

void AsciiBytesReader::putByte(unsigned char byte, std::string_view digits, std::size_t offset) {
    if (byte >= 0x80) {
        highBytes_.push_back(static_cast<char>(byte));
    } else {
        flushHighBytes();
        if (byte >= 0x20 && byte < 0x7F) {
            out_.put(static_cast<char>(byte));
        } else if (byte == '\t' || byte == '\n' || byte == '\r') {
            out_.put(static_cast<char>(byte));
        } else {
            out_.put('[');
            out_.append(digits);
            out_.put(']');
            if (result_.unknownGroups.size() < kListedUnknownGroups)
                result_.unknownGroups.push_back({std::string(digits), offset, groupIndex_});
            ++result_.unknownCount;
        }
    }
    // Counts bytes, not written groups: 16 digits advance it by two.
    ++groupIndex_;
}

void AsciiBytesReader::flushHighBytes() {
    if (highBytes_.empty())
        return;
    // The run is judged whole: 11000011 10101001 gives "é" as UTF-8, while one invalid sequence
    // sends every byte of the run through utf8OfCode().
    if (!firstInvalidUtf8(highBytes_))
        out_.append(highBytes_);
    else
        for (const char byte : highBytes_)
            out_.append(utf8OfCode(static_cast<std::uint8_t>(byte)));
    highBytes_.clear();
}

DecodeResult AsciiBytesReader::finish() {
    flushHighBytes();
    out_.append(pending_);
    pending_ = {};
    out_.finish();
    return std::move(result_);
}

} // namespace talvirance
