#include "engine/groupreader.h"

#include <utility>

namespace talvirance {

GroupReader::GroupReader(std::string_view code, CodeLayout& layout)
    : code_(code)
    , layout_(layout)
    , appendText_([this](std::string_view piece) { result_.text.append(piece); })
    , out_(appendText_, kChunkSize)
    , readEnd_(code.size()) {
    // Room for the text of the program's own codes, which is shorter than half of them, so
    // that it is not moved as it grows; the pages not written are never touched.
    result_.text.reserve(code.size() / 2);
}

void GroupReader::readGroup(std::size_t pos, std::size_t end,
                            const std::optional<GroupMeaning>& meaning) {
    if (meaning && meaning->endsMessage) {
        ended_ = true;
        readEnd_ = end;
        if (const std::size_t unread = pieceEnd(code_, end, true); unread < code_.size())
            result_.endedEarly = EndOfMessage{pos, unread};
        return;
    }
    out_.append(kBreakTexts[pending_]);
    pending_ = kNoBreak;
    if (meaning) {
        out_.append(meaning->text);
    } else {
        const std::string_view group = code_.substr(pos, end - pos);
        out_.put('[');
        out_.append(group);
        out_.put(']');
        if (result_.unknownGroups.size() < kListedUnknownGroups)
            result_.unknownGroups.push_back({std::string(group), pos, groupIndex_});
        ++result_.unknownCount;
    }
    ++groupIndex_;
}

GroupBreak GroupReader::breakOf(std::string_view run) {
    static_assert(backslashBreak(1) == breakIndex(GroupBreak::Letter) &&
                  backslashBreak(2) == breakIndex(GroupBreak::Word) &&
                  backslashBreak(3) == breakIndex(GroupBreak::Sentence));
    // One backslash, between two letters, is by far the most frequent run. The layout tells
    // only runs without backslashes, and only when a group follows: the last run counts only
    // when it ends a sentence.
    if (run == "\\")
        return GroupBreak::Letter;
    const bool laidOut = run.find('\\') == run.npos && run.end() != code_.end();
    return breakOfRun(run, laidOut ? layout_.get() : LineLayout::LineEndsWord);
}

void GroupReader::readRun(std::string_view run) {
    // Separators before the first group end nothing.
    if (groupIndex_ > 0)
        pending_ = breakIndex(breakOf(run));
}

DecodeResult GroupReader::finish() {
    if (pending_ == breakIndex(GroupBreak::Sentence))
        out_.put('.');
    out_.finish();
    return std::move(result_);
}

} // namespace talvirance
