/*
 * Turns code text into timed steps and a speed into seconds per unit. RhythmStream::add holds back
 * the text that may still change, and read splits the rest into groups and separator runs, which
 * RhythmBuilder pushes into a Rhythm, merging neighbouring gaps. A Rhythm keeps one byte per step
 * and a checkpoint per block, so that lookups add up one block at most. take hands over the steps
 * so far and carries the unit totals into the next part.
 */
#include "engine/sound/rhythm.h"

#include "engine/reading/groups.h"
#include "engine/text/utf8sequence.h"

#include <algorithm>

namespace talvirance {

namespace {

// Gap units in PARIS: four letter gaps and one word gap.
constexpr double kParisGapUnits = 4 * kLetterGapUnits + kWordGapUnits;

Element gapOf(GroupBreak b) {
    switch (b) {
    case GroupBreak::Letter:
        return Element::LetterGap;
    case GroupBreak::Word:
        return Element::WordGap;
    case GroupBreak::Sentence:
        break;
    }
    return Element::SentenceGap;
}

// Holds no state but the reference: the merging looks at the last step of the Rhythm itself, so it
// also works across separate calls of read.
class RhythmBuilder {
public:
    explicit RhythmBuilder(Rhythm& rhythm)
        : r_(rhythm) {}

    void add(Element e, Group group) {
        // Characters skipped between two separator runs leave one silence, the longer.
        if (isSpacing(e) && !r_.empty() && isSpacing(r_.element(r_.size() - 1))) {
            // The merged gap keeps the group it was first pushed with; `group` is dropped.
            r_.lengthenLast(e);
            return;
        }
        r_.push(e, group);
    }

private:
    Rhythm& r_;
};

} // namespace

std::uint32_t unitsOf(Element e) {
    switch (e) {
    case Element::Ti:
        return kTiUnits;
    case Element::Ta:
        return kTaUnits;
    case Element::SignGap:
        return kSignGapUnits;
    case Element::LetterGap:
        return kLetterGapUnits;
    case Element::WordGap:
        return kWordGapUnits;
    case Element::SentenceGap:
        break;
    }
    return kSentenceGapUnits;
}

// The checkpoint already names the group of the block's first step, so counting the new-group
// flags starts one step later.
Group Rhythm::groupOf(std::size_t step) const {
    const std::size_t first = step - step % kBlock;
    std::uint32_t group = checkpoints_[first / kBlock].group;
    for (std::size_t i = first + 1; i <= step; ++i)
        group += (elements_[i] & kNewGroup) != 0;
    return groups_[group];
}

// A block gets its checkpoint only with its first step, so `step` must be below size().
Units Rhythm::unitsBefore(std::size_t step) const {
    const std::size_t first = step - step % kBlock;
    Units units = checkpoints_[first / kBlock].before;
    for (std::size_t i = first; i < step; ++i)
        (isSpacing(element(i)) ? units.gapUnits : units.charUnits) += unitsOf(element(i));
    return units;
}

void Rhythm::push(Element e, Group group) {
    const bool newGroup = groups_.empty() || groups_.back() != group;
    if (newGroup)
        groups_.push_back(group);
    // Taken after the group is stored but before the units are added: a checkpoint holds the group
    // of its step and the units before it.
    if (elements_.size() % kBlock == 0)
        checkpoints_.push_back(
            {{charUnits, gapUnits}, static_cast<std::uint32_t>(groups_.size() - 1)});
    elements_.push_back(
        static_cast<std::uint8_t>(static_cast<std::uint8_t>(e) | (newGroup ? kNewGroup : 0)));
    (isSpacing(e) ? gapUnits : charUnits) += unitsOf(e);
}

void Rhythm::lengthenLast(Element e) {
    std::uint8_t& last = elements_.back();
    const Element was = static_cast<Element>(last & kElementBits);
    if (unitsOf(e) <= unitsOf(was))
        return;
    // Only the difference is added, since the shorter gap is already in the total. No checkpoint
    // changes, as none counts the last step.
    gapUnits += unitsOf(e) - unitsOf(was);
    last = static_cast<std::uint8_t>((last & kNewGroup) | static_cast<std::uint8_t>(e));
}

// Undoes push, for a rhythm that is not empty. The new-group flag is read before the step goes,
// and a checkpoint goes with the first step of its block.
void Rhythm::popLast() {
    const Element e = element(size() - 1);
    (isSpacing(e) ? gapUnits : charUnits) -= unitsOf(e);
    if ((elements_.back() & kNewGroup) != 0)
        groups_.pop_back();
    elements_.pop_back();
    if (elements_.size() % kBlock == 0)
        checkpoints_.pop_back();
}

// E is a single ti and T a single ta, so coding them shows which characters `look` uses. Each must
// be one byte for these indexes to hold.
Signs signsOf(const CodeTables& tables, const MorseOptions& look) {
    const std::string code = ValiderMorse(tables, "ET", look).text; // ti, \, ta, backslash
    return {code[0], code[2]};
}

Rhythm rhythmOf(const CodeTables& tables, std::string_view code, const MorseOptions& look) {
    RhythmStream stream(tables, look);
    stream.add(code);
    stream.finish();
    return stream.take();
}

RhythmStream::RhythmStream(const CodeTables& tables, const MorseOptions& look)
    : signs_(signsOf(tables, look)) {}

// Read up to the last group that follows a separator, which no later byte changes; the group
// and the run before the end of what came may go on in the next bytes.
void RhythmStream::add(std::string_view code) {
    if (held_.empty()) {
        const std::size_t cut = lastGroupStart(code);
        read(code.substr(0, cut));
        held_.assign(code.substr(cut));
        return;
    }
    // The view starts one byte early, so a cut in it counts from before - 1: with 3 bytes held and
    // a cut of 2, the first 4 bytes are read.
    const std::size_t before = held_.size();
    held_.append(code);
    // Only what came may hold a new cut, with the byte before it.
    if (const std::size_t cut = lastGroupStart(std::string_view(held_).substr(before - 1));
        cut != 0) {
        read(std::string_view(held_).substr(0, before - 1 + cut));
        held_.erase(0, before - 1 + cut);
    }
}

void RhythmStream::finish() {
    read(held_);
    held_.clear();
    finished_ = true;
}

Rhythm RhythmStream::take() {
    // A gap may still grow into the next one (RhythmBuilder::add), so the last step waits for
    // the end of the code.
    Rhythm taken = std::move(rhythm_);
    rhythm_ = Rhythm();
    rhythm_.skipped = taken.skipped;
    // Once finished, the last step goes out too; before that it stays behind.
    if (finished_ || taken.empty()) {
        rhythm_.charUnits = taken.charUnits;
        rhythm_.gapUnits = taken.gapUnits;
        return taken;
    }
    const std::size_t last = taken.size() - 1;
    const Element e = taken.element(last);
    const Group group = taken.groupOf(last);
    // Popped before the totals are copied, because push counts this step again in the new part.
    taken.popLast();
    // Totals run on from part to part, so unitsBefore in a later part counts from the start of the
    // whole code.
    rhythm_.charUnits = taken.charUnits;
    rhythm_.gapUnits = taken.gapUnits;
    rhythm_.push(e, group);
    return taken;
}

void RhythmStream::read(std::string_view part) {
    RhythmBuilder builder(rhythm_);
    forEachPiece(
        part,
        [&](std::string_view group, std::size_t offset) {
            bool marked = false;
            for (const char c : group) {
                if (c != signs_.ti && c != signs_.ta) {
                    // A character of several UTF-8 bytes counts once.
                    if (!isContinuationByte(static_cast<unsigned char>(c)))
                        ++rhythm_.skipped;
                    continue;
                }
                const auto groupOffset = static_cast<std::uint32_t>(readBytes_ + offset);
                const auto groupLength = static_cast<std::uint32_t>(group.size());
                // Skipped characters leave `marked` as it is: a ti and a ta with a stray letter
                // between them still get one sign gap.
                if (marked)
                    builder.add(Element::SignGap, {groupOffset, groupLength});
                builder.add(c == signs_.ti ? Element::Ti : Element::Ta, {groupOffset, groupLength});
                marked = true;
                lastOffset_ = groupOffset;
                lastLength_ = groupLength;
            }
        },
        [&](std::string_view run) {
            // A gap belongs to the last group that held a sign, even one from an earlier call.
            builder.add(gapOf(breakOfRun(run)), {lastOffset_, lastLength_});
        });
    // Moved on only after the pieces are read, as their offsets are counted from the old value:
    // offset 4 after 10 bytes read is 14.
    readBytes_ += part.size();
}

Cadence cadenceOf(int wordsPerMinute, int farnsworthWpm) {
    const int c = std::clamp(wordsPerMinute, kMinWordsPerMinute, kMaxWordsPerMinute);
    const double unit = 1.2 / c;
    if (farnsworthWpm <= 0 || farnsworthWpm >= c)
        return {unit, unit};
    // A word at speed s lasts 60 / s seconds, of which its characters take 37.2 / c; the gaps
    // share the rest. With c 20 and s 15, that is 4 - 1.86 = 2.14 seconds. At equal speeds it
    // would give back the plain unit.
    const double s = std::max(farnsworthWpm, kMinWordsPerMinute);
    const double gapSeconds = (60.0 * c - 37.2 * s) / (s * c);
    return {unit, gapSeconds / kParisGapUnits};
}

} // namespace talvirance
