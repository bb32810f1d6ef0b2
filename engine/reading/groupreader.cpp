#include "engine/reading/groupreader.h"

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

GroupReader::GroupReader(CodeLayout& layout, const Sink& text, std::size_t chunkSize)
    : lastPart_(false)
    , layout_(layout)
    , out_(text, chunkSize)
    , readEnd_(0) {}

void GroupReader::startPart(std::string_view part, bool last) {
    partStart_ += code_.size();
    code_ = part;
    lastPart_ = last;
    readEnd_ = ended_ ? 0 : part.size();
}

void GroupReader::readGroup(std::size_t pos, std::size_t end,
                            const std::optional<GroupMeaning>& meaning) {
    if (meaning && meaning->endsMessage) {
        ended_ = true;
        readEnd_ = end;
        // A part that is not the last ends before a group.
        if (const std::size_t unread = pieceEnd(code_, end, true);
            unread < code_.size() || !lastPart_)
            result_.endedEarly = EndOfMessage{partStart_ + pos, partStart_ + unread};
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
            result_.unknownGroups.push_back({std::string(group), partStart_ + pos, groupIndex_});
        ++result_.unknownCount;
    }
    ++groupIndex_;
}

void GroupReader::readRun(std::string_view run) {
    static_assert(backslashBreak(1) == breakIndex(GroupBreak::Letter) &&
                  backslashBreak(2) == breakIndex(GroupBreak::Word) &&
                  backslashBreak(3) == breakIndex(GroupBreak::Sentence));
    // Separators before the first group end nothing. One backslash, between two letters, is
    // by far the most frequent run. The last run counts only when it ends a sentence, which
    // takes backslashes: the layout does not tell it.
    if (groupIndex_ == 0)
        return;
    const GroupBreak what = run == "\\" ? GroupBreak::Letter
                            : lastPart_ && run.end() == code_.end()
                                ? breakOfRun(run)
                                : breakBetweenGroups(run, run.find('\\') != run.npos);
    pending_ = breakIndex(what);
}

void GroupReader::join(GroupReader& following, const std::string& followingText) {
    following.out_.finish();
    const std::size_t base = partStart_ + code_.size();
    partStart_ = base + following.partStart_;
    code_ = following.code_;
    lastPart_ = following.lastPart_;
    if (ended_) {
        readEnd_ = 0;
        return;
    }
    readEnd_ = following.readEnd_;
    // The following reader wrote its first group with no break before it.
    if (following.groupIndex_ > 0) {
        out_.append(kBreakTexts[pending_]);
        out_.append(followingText);
        pending_ = following.pending_;
    }
    for (const UnknownGroup& unknown : following.result_.unknownGroups) {
        if (result_.unknownGroups.size() == kListedUnknownGroups)
            break;
        result_.unknownGroups.push_back(
            {unknown.group, base + unknown.offset, groupIndex_ + unknown.index});
    }
    result_.unknownCount += following.result_.unknownCount;
    groupIndex_ += following.groupIndex_;
    ended_ = following.ended_;
    if (const auto& end = following.result_.endedEarly)
        result_.endedEarly = EndOfMessage{base + end->signalOffset, base + end->unreadOffset};
}

DecodeResult GroupReader::finish() {
    if (pending_ == breakIndex(GroupBreak::Sentence))
        out_.put('.');
    out_.finish();
    return std::move(result_);
}

} // namespace talvirance
