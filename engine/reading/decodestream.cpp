#include "engine/reading/decodestream.h"

#include "engine/reading/groupreader.h"
#include "engine/reading/lookgroups.h"
#include "engine/reading/twosigngroups.h"
#include "engine/reading/twosignreader.h"

#include <string>
#include <utility>

namespace talvirance {

struct DecodeStream::State {
    State(TwoSignGroups lookGroups, const Sink& text, std::size_t chunkSize)
        : groups(std::move(lookGroups))
        , signs(groups)
        , reader(layout, text, chunkSize) {}

    void read(std::string_view part, bool last, bool layoutSeparators);
    void readSlice(std::string_view part, bool last, bool layoutSeparators);
    void readNow(std::string_view part, bool last) {
        reader.startPart(part, last);
        signs.read(reader);
    }

    TwoSignGroups groups;
    TwoSignReader signs;
    // The text of the last part joined, whose memory the next part read apart takes.
    std::string joinedText;
    // Until the runs tell otherwise, no run asks for the layout.
    CodeLayout layout{LineLayout::LineEndsWord};
    GroupReader reader;
    bool layoutKnown = false;
    LayoutEvidence evidence;
    // The parts whose layout is not known yet: a run asks for it and only line breaks follow.
    std::string held;
};

namespace {

// Hands `part` to `readSlice(slice, last)` in slices, so that the bytes the look for the layout
// brings into the cache are still there for the reading.
template <class ReadSlice> void inSlices(std::string_view part, bool last, ReadSlice readSlice) {
    constexpr std::size_t kSlice = 128 * 1024;
    while (part.size() > kSlice) {
        const std::size_t cut = lastGroupStart(part.substr(0, kSlice));
        if (cut == 0)
            break;
        readSlice(part.substr(0, cut), false);
        part.remove_prefix(cut);
    }
    readSlice(part, last);
}

} // namespace

// How much of its text a part read apart gathers before adding it to the rest: little, so
// that the writer's room stays small and is not given back and taken again for each part.
constexpr std::size_t kGatheredText = 32 * 1024;

// A part read by a reader of its own, its text kept until it is joined.
class DecodeStream::Apart {
public:
    // `room` is the text of a part joined before, whose memory is used again.
    Apart(std::string_view part, bool last, std::string room)
        : part_(part)
        , last_(last)
        , text_(std::move(room))
        , keepText_([this](std::string_view piece) { text_.append(piece); })
        , reader_(layout_, keepText_, kGatheredText) {
        text_.clear();
    }

private:
    friend class DecodeStream;

    std::string_view part_;
    bool last_;
    std::string text_;
    Sink keepText_;
    // It holds no run that asks for the layout.
    CodeLayout layout_{LineLayout::LineEndsWord};
    GroupReader reader_;
};

void DecodeStream::State::read(std::string_view part, bool last, bool layoutSeparators) {
    inSlices(part, last, [&](std::string_view slice, bool lastSlice) {
        readSlice(slice, lastSlice, layoutSeparators);
    });
}

void DecodeStream::State::readSlice(std::string_view part, bool last, bool layoutSeparators) {
    if (reader.ended())
        return;
    if (!layoutKnown) {
        // A part without layout separators has nothing to say of the layout.
        const LayoutEvidence seen =
            layoutSeparators ? layoutEvidenceOf(part, !last) : LayoutEvidence{};
        evidence.lineRuns = evidence.lineRuns || seen.lineRuns;
        evidence.wordRun = evidence.wordRun || seen.wordRun;
        if (evidence.wordRun || (evidence.lineRuns && last)) {
            layoutKnown = true;
            layout = CodeLayout(evidence.wordRun ? LineLayout::LineEndsWord
                                                 : LineLayout::LineEndsLetter);
        } else if (evidence.lineRuns) {
            held.append(part);
            return;
        }
    }
    if (held.empty())
        return readNow(part, last);
    held.append(part);
    readNow(held, last);
    held = std::string();
}

DecodeStream::DecodeStream(const CodeTables& tables, const MorseOptions& look, const Sink& text,
                           std::size_t chunkSize)
    : state_(std::make_unique<State>(groupsOf(tables, look), text, chunkSize)) {}

DecodeStream::DecodeStream(const CodeTables& tables, const BinaireOptions& look, const Sink& text,
                           std::size_t chunkSize)
    : state_(std::make_unique<State>(groupsOf(tables, look), text, chunkSize)) {}

DecodeStream::~DecodeStream() = default;
DecodeStream::DecodeStream(DecodeStream&&) noexcept = default;
DecodeStream& DecodeStream::operator=(DecodeStream&&) noexcept = default;

void DecodeStream::read(std::string_view part, bool last, bool layoutSeparators) {
    state_->read(part, last, layoutSeparators);
}

void DecodeStream::ApartDeleter::operator()(Apart* apart) const {
    delete apart;
}

DecodeStream::ApartReading DecodeStream::readApart(std::string_view part, bool last) {
    ApartReading apart(new Apart(part, last, std::move(state_->joinedText)));
    inSlices(part, last, [&](std::string_view slice, bool lastSlice) {
        apart->reader_.startPart(slice, lastSlice);
        state_->signs.read(apart->reader_);
    });
    return apart;
}

void DecodeStream::join(ApartReading apart) {
    // Parts held until the layout is known come first: the part is read after them instead.
    if (!state_->held.empty())
        return read(apart->part_, apart->last_, false);
    state_->reader.join(apart->reader_, apart->text_);
    state_->joinedText = std::move(apart->text_);
}

DecodeResult DecodeStream::finish() {
    return state_->reader.finish();
}

} // namespace talvirance
