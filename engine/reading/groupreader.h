#pragma once

// One reading of a code of groups and separators (groups.h) into its text, taken piece by
// piece, or many pieces at once by a reader that has split them itself.

#include "engine/reading/groups.h"
#include "engine/text/output.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace talvirance {

// The pieces are handed over in order, each from its start, and give the text readGroups()
// describes.
class GroupReader {
public:
    // Reads `code` whole, its text kept for finish(). `layout`, the layout of `code` or of a
    // code that `code` starts, must outlive the reader.
    GroupReader(std::string_view code, CodeLayout& layout);
    // Reads a code handed over part by part (startPart), its text going to `text` in pieces
    // of `chunkSize` bytes rather than kept; `layout` and `text` must outlive the reader.
    GroupReader(CodeLayout& layout, const Sink& text, std::size_t chunkSize);
    GroupReader(const GroupReader&) = delete;
    GroupReader& operator=(const GroupReader&) = delete;

    // Makes `part` the code read next: it follows the parts read before and starts at a group
    // (the first part at the code's start), and either is `last` or ends before a group, so
    // that no piece is split. Offsets in the result count from the start of the first part.
    void startPart(std::string_view part, bool last);

    // The part being read.
    std::string_view code() const { return code_; }
    // Whether a group that ended the message was read: the reading then takes no more pieces.
    bool ended() const { return ended_; }
    // The end in code() of the group that ended the message, code().size() when none did.
    std::size_t readEnd() const { return readEnd_; }

    // Reads the piece at `pos`, a run of separators or a group that `meaningOf` reads, and
    // returns its end.
    template <class MeaningOf> std::size_t readPiece(std::size_t pos, MeaningOf&& meaningOf) {
        const std::size_t end = pieceEnd(code_, pos, isGroupSeparator(code_[pos]));
        if (isGroupSeparator(code_[pos]))
            readRun(code_.substr(pos, end - pos));
        else
            readGroup(pos, end, meaningOf(code_.substr(pos, end - pos)));
        return end;
    }

    // What `run`, a run of separators of the code between two groups, ends; `backslashes`
    // tells whether it holds any, and else the layout of the code decides.
    GroupBreak breakBetweenGroups(std::string_view run, bool backslashes) {
        return breakOfRun(run, backslashes ? LineLayout::LineEndsWord : layout_.get());
    }

    // Takes on the reading of `following`, a reader of the parts that come next, which read
    // them by themselves from their start, a group, writing their text to `followingText`:
    // this reader then stands as if it had read them.
    void join(GroupReader& following, const std::string& followingText);

    DecodeResult finish();
    // What was read so far, but its text.
    DecodeResult& partialResult() { return result_; }

private:
    // pending_ is kNoBreak, or what the run after the last group ends: an index into the
    // texts written before a group.
    static constexpr std::uint8_t kNoBreak = 0;
    static constexpr std::uint8_t breakIndex(GroupBreak what) {
        return static_cast<std::uint8_t>(static_cast<std::uint8_t>(what) + 1);
    }
    static constexpr std::array<std::string_view, 4> kBreakTexts = {"", "", " ", ". "};

public:
    // The longest text of a group that a Batch takes.
    static constexpr std::size_t kShortText = 4;

    // What a Batch writes for a group of at most kShortText bytes: its text after each break
    // that may come before it.
    class ShortText {
    public:
        ShortText() = default;
        explicit ShortText(std::string_view text) {
            for (std::size_t pending = 0; pending < kBreakTexts.size(); ++pending) {
                const std::string written = std::string(kBreakTexts[pending]).append(text);
                std::copy(written.begin(), written.end(), written_[pending].begin());
                written_[pending].back() = static_cast<char>(written.size());
            }
        }

    private:
        friend class GroupReader;
        // Room for the longest break and text, and their size in the last byte.
        static constexpr std::size_t kRoom = 8;
        std::array<std::array<char, kRoom>, kBreakTexts.size()> written_{};
    };

    // Groups that stand for short texts and do not end the message, and runs of backslashes
    // between them, taken in many at once by a reader that has read them itself: fixed-size
    // copies, so that a text and the break before it cost no branch.
    class Batch {
    public:
        void putKnownGroup(const ShortText& text) {
            const std::array<char, ShortText::kRoom>& written = text.written_[pending_];
            std::memcpy(out_, written.data(), written.size());
            out_ += written.back();
            pending_ = kNoBreak;
            afterGroup_ = true;
            ++groups_;
        }
        // A run of `count` backslashes.
        void putBackslashes(std::size_t count) { putBreakIndex(backslashBreak(count)); }
        // A run that ends `what`, as breakBetweenGroups() tells.
        void putBreak(GroupBreak what) { putBreakIndex(breakIndex(what)); }

    private:
        friend class GroupReader;
        void putBreakIndex(std::uint8_t index) {
            // Separators before the first group end nothing.
            pending_ = afterGroup_ ? index : pending_;
        }

        Batch(char* room, std::uint8_t pending, bool afterGroup)
            : begin_(room)
            , out_(room)
            , pending_(pending)
            , afterGroup_(afterGroup) {}

        char* begin_;
        char* out_;
        std::uint8_t pending_;
        bool afterGroup_;
        std::size_t groups_ = 0;
    };

    // A batch of at most `maxGroups` groups, which put() then takes, before any piece is read
    // another way.
    Batch batch(std::size_t maxGroups) {
        char* room = out_.reserve(maxGroups * ShortText::kRoom);
        return Batch(room, pending_, groupIndex_ > 0);
    }
    void put(const Batch& batch) {
        out_.commit(static_cast<std::size_t>(batch.out_ - batch.begin_));
        pending_ = batch.pending_;
        groupIndex_ += batch.groups_;
    }

private:
    // breakIndex() of what a run of `count` backslashes ends, as breakOfRun() reads it.
    // With no branch: the indexes of Letter, Word and Sentence are 1, 2 and 3.
    static constexpr std::uint8_t backslashBreak(std::size_t count) {
        return static_cast<std::uint8_t>(std::min<std::size_t>(count, 3));
    }

    void readGroup(std::size_t pos, std::size_t end, const std::optional<GroupMeaning>& meaning);
    void readRun(std::string_view run);

    std::string_view code_;
    std::size_t partStart_ = 0; // the offset of code_ in the whole code
    bool lastPart_ = true;
    CodeLayout& layout_;
    DecodeResult result_;
    Sink appendText_;
    ChunkWriter out_;
    std::uint8_t pending_ = kNoBreak;
    std::size_t groupIndex_ = 0;
    bool ended_ = false;
    std::size_t readEnd_;
};

// The text of `code`, read as groups between runs of separators (isGroupSeparator), each run
// ending what breakOfRun says with the layout of `layout`, by default the code's own. In the
// text a word end is " ", a sentence end ". ", or "." when it ends the code; separators before
// the first group or after the last that end no sentence write nothing. `meaningOf(group)`
// gives a std::optional<GroupMeaning>, called once per group in order up to the one that ends
// the message; a group it does not know is written between brackets, "[........]", and
// counted. A group that ends the message ends the reading there, as the end of the code
// would. Linear in the size of the code.
template <class MeaningOf>
DecodeResult readGroups(std::string_view code, MeaningOf&& meaningOf, CodeLayout& layout) {
    GroupReader reader(code, layout);
    for (std::size_t pos = 0; pos < code.size() && !reader.ended();)
        pos = reader.readPiece(pos, meaningOf);
    return reader.finish();
}

template <class MeaningOf> DecodeResult readGroups(std::string_view code, MeaningOf&& meaningOf) {
    CodeLayout layout(code);
    return readGroups(code, meaningOf, layout);
}

} // namespace talvirance
