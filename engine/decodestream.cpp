#include "engine/decodestream.h"

#include "engine/groupreader.h"
#include "engine/lookgroups.h"
#include "engine/twosigngroups.h"
#include "engine/twosignreader.h"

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
    // Until the runs tell otherwise, no run asks for the layout.
    CodeLayout layout{LineLayout::LineEndsWord};
    GroupReader reader;
    bool layoutKnown = false;
    LayoutEvidence evidence;
    // The parts whose layout is not known yet: a run asks for it and only line breaks follow.
    std::string held;
};

void DecodeStream::State::read(std::string_view part, bool last, bool layoutSeparators) {
    // In slices, so that the bytes the look for the layout brings into the cache are still
    // there for the reading.
    constexpr std::size_t kSlice = 128 * 1024;
    while (part.size() > kSlice) {
        const std::size_t cut = lastGroupStart(part.substr(0, kSlice));
        if (cut == 0)
            break;
        readSlice(part.substr(0, cut), false, layoutSeparators);
        part.remove_prefix(cut);
    }
    readSlice(part, last, layoutSeparators);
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

DecodeResult DecodeStream::finish() {
    return state_->reader.finish();
}

} // namespace talvirance
