#include "engine/reading/decodestream.h"

#include "engine/reading/asciibytes.h"
#include "engine/reading/decoding.h"
#include "engine/reading/groupreader.h"
#include "engine/reading/lookgroups.h"
#include "engine/reading/twosigngroups.h"
#include "engine/reading/twosignreader.h"
#include "engine/reading/writtenforms.h"

#include <optional>
#include <string>
#include <utility>

namespace talvirance {

struct DecodeStream::State {
    State(TwoSignGroups lookGroups, const Sink& text, std::size_t chunkSize, bool binaryRanks)
        : groups(std::move(lookGroups))
        , signs(groups)
        , reader(layout, text, chunkSize)
        , text(text)
        , chunkSize(chunkSize)
        , binaryRanks(binaryRanks) {}

    // Decides the form of the code on its start, as DecodeMorse and DecodeBinaire do.
    void decideForm(std::string_view start) {
        form = writtenFormOf(leadingGroups(start, kAutoScoredBytes), binaryRanks);
        if (form->binary == BinaryForm::AsciiBytes)
            ascii.emplace(text, chunkSize);
    }
    // Whether the parts from `part` on are rewritten before they are read.
    bool rewrites(std::string_view part) {
        if (!rewriter &&
            (form->spoken || form->binary == BinaryForm::PaddedRanks || !holdsOnlyOwnSigns(part)))
            rewriter.emplace(*form);
        return rewriter.has_value();
    }
    void read(std::string_view part, bool last, bool layoutSeparators);
    void readInForm(std::string_view slice, bool last, bool layoutSeparators);
    // The offsets of what was read since the last call, in the code as written.
    void mapOffsets(DecodeResult& result);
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

    const Sink& text;
    std::size_t chunkSize;
    bool binaryRanks;
    std::optional<WrittenForm> form;
    std::string start; // the first parts, while they are too short to tell the form
    std::optional<CodeRewriter> rewriter;
    std::optional<AsciiBytesReader> ascii;
    std::size_t rewrittenTaken = 0;
    std::size_t mappedUnknowns = 0; // unknown groups whose offsets are those of the code
    bool mappedEnd = false;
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
    bool inOrder_ = false; // left to join()
    std::string text_;
    Sink keepText_;
    // It holds no run that asks for the layout.
    CodeLayout layout_{LineLayout::LineEndsWord};
    GroupReader reader_;
};

void DecodeStream::State::read(std::string_view part, bool last, bool layoutSeparators) {
    if (!form) {
        // The start is held until it tells the form of the code.
        if (start.empty() && (last || part.size() >= kAutoScoredBytes)) {
            decideForm(part);
        } else {
            start.append(part);
            if (!last && start.size() < kAutoScoredBytes)
                return;
            decideForm(start);
            const std::string opening = std::exchange(start, std::string());
            return read(opening, last, true);
        }
    }
    inSlices(part, last, [&](std::string_view slice, bool lastSlice) {
        readInForm(slice, lastSlice, layoutSeparators);
    });
}

// Slice by slice, so that the look for what needs rewriting brings the bytes into the cache for
// the reading.
void DecodeStream::State::readInForm(std::string_view slice, bool last, bool layoutSeparators) {
    // The program's own code: one look tells there is nothing to rewrite and no layout.
    if (!rewriter && !ascii && form->binary == BinaryForm::Ranks && !form->spoken &&
        holdsOnlyProgramBytes(slice))
        return readSlice(slice, last, false);
    if (!rewrites(slice)) {
        if (ascii)
            return ascii->read(slice, last);
        return readSlice(slice, last, layoutSeparators);
    }
    const std::string_view rewritten = rewriter->rewrite(slice, last);
    rewrittenTaken += rewritten.size();
    if (ascii) {
        ascii->read(rewritten, last);
        mapOffsets(ascii->result());
    } else {
        readSlice(rewritten, last, true);
        mapOffsets(reader.partialResult());
    }
    rewriter->forgetBefore(rewrittenTaken - held.size());
}

void DecodeStream::State::mapOffsets(DecodeResult& result) {
    for (; mappedUnknowns < result.unknownGroups.size(); ++mappedUnknowns) {
        std::size_t& offset = result.unknownGroups[mappedUnknowns].offset;
        offset = rewriter->writtenOffset(offset);
    }
    if (result.endedEarly && !mappedEnd) {
        mappedEnd = true;
        result.endedEarly->signalOffset = rewriter->writtenOffset(result.endedEarly->signalOffset);
        result.endedEarly->unreadOffset = rewriter->writtenOffset(result.endedEarly->unreadOffset);
    }
}

void DecodeStream::State::readSlice(std::string_view part, bool last, bool layoutSeparators) {
    if (reader.ended())
        return;
    if (!layoutKnown) {
        // A part without layout separators has nothing to say of the layout.
        if (layoutSeparators)
            evidence = layoutEvidenceOf(part, !last, evidence);
        // Until a run tells LineEndsWord from BlankEndsLetter, both read alike.
        if (evidence.wordRun || (evidence.lineRuns && last)) {
            layoutKnown = !evidence.wordRun || evidence.blankLetters.has_value() || last;
            layout = CodeLayout(layoutOfEvidence(evidence));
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
    : state_(std::make_unique<State>(groupsOf(tables, look), text, chunkSize, false)) {}

DecodeStream::DecodeStream(const CodeTables& tables, const BinaireOptions& look, const Sink& text,
                           std::size_t chunkSize)
    : state_(std::make_unique<State>(groupsOf(tables, look), text, chunkSize,
                                     !look.OptZeroUn && !look.OptAppMorse)) {}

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
    // Before the form is known, or when the code is rewritten, the part is read in order.
    const WrittenForm* form = state_->form ? &*state_->form : nullptr;
    apart->inOrder_ = !form || form->spoken || form->binary != BinaryForm::Ranks;
    if (apart->inOrder_)
        return apart;
    inSlices(part, last, [&](std::string_view slice, bool lastSlice) {
        apart->inOrder_ = apart->inOrder_ || !holdsOnlyOwnSigns(slice);
        if (apart->inOrder_)
            return;
        apart->reader_.startPart(slice, lastSlice);
        state_->signs.read(apart->reader_);
    });
    return apart;
}

void DecodeStream::join(ApartReading apart) {
    // Parts held until the layout is known come first: the part is read after them instead.
    if (!state_->held.empty() || apart->inOrder_ || state_->rewriter)
        return read(apart->part_, apart->last_, apart->inOrder_);
    state_->reader.join(apart->reader_, apart->text_);
    state_->joinedText = std::move(apart->text_);
}

bool DecodeStream::mayReadApart() const {
    const std::optional<WrittenForm>& form = state_->form;
    return form && !form->spoken && form->binary == BinaryForm::Ranks && !state_->rewriter;
}

DecodeResult DecodeStream::finish() {
    if (!state_->form)
        state_->read({}, true, false);
    DecodeResult result = state_->ascii ? state_->ascii->finish() : state_->reader.finish();
    if (state_->rewriter)
        result.guesses.add(state_->rewriter->guesses());
    result.guesses.blankLetters = state_->layout.known() == LineLayout::BlankEndsLetter;
    return result;
}

} // namespace talvirance
