#include "engine/coding/reversedtext.h"

#include "engine/coding/reversesteps.h"
#include "engine/coding/writers.h"
#include "engine/text/graphemes.h"
#include "engine/text/utf8sequence.h"

#include <bit>

namespace talvirance {

namespace {

// Longest run reversed by steps into one reserved room.
constexpr std::size_t kRunSize = 4096;

// Where the run of fast characters (see ReverseMasks) that ends at `end`, a cluster boundary
// before the text's end, starts, at the start of a cluster that joins nothing before it: the
// second cluster start from the last slow byte on, as the first may belong to a cluster with
// the slow bytes. Steps read the byte before theirs, so text[0] counts as slow. `end` when the
// run is too short for steps.
std::size_t runStart(const unsigned char* text, std::size_t end) {
    std::size_t fastFrom = end;
    while (fastFrom > kReverseStep && end - fastFrom < kRunSize) {
        const unsigned slow = reverseMasks(text + fastFrom - kReverseStep).slow;
        if (slow != 0) {
            fastFrom += static_cast<std::size_t>(std::bit_width(slow)) - kReverseStep;
            break;
        }
        fastFrom -= kReverseStep;
    }
    // Sixteen fast bytes hold at least eight clusters: the second start lies among them.
    if (end - fastFrom < 2 * kReverseStep)
        return end;
    const unsigned starts = reverseMasks(text + fastFrom).clusterStarts;
    return fastFrom + static_cast<std::size_t>(std::countr_zero(starts & (starts - 1)));
}

// Whether the two bytes before `end` are fast characters, so that a run may end there: text of
// other scripts is left to the clusters without a look at the steps.
bool mayEndRun(const unsigned char* text, std::size_t end) {
    if (end < 2 * kReverseStep)
        return false;
    const unsigned char last = text[end - 1];
    const unsigned char before = text[end - 2];
    return (last < 0x80 && before < 0x80) ||
           (static_cast<unsigned char>(before - reversesteps::kFirstLead) < reversesteps::kLeads &&
            isContinuationByte(last));
}

// Writes the run [start, end) reversed to `out`, a step at a time from its end; a last step
// that the run does not fill overlaps the one before.
void writeRun(const unsigned char* text, std::size_t start, std::size_t end, char* out) {
    std::size_t top = end;
    for (; top - start >= kReverseStep; top -= kReverseStep, out += kReverseStep)
        writeReversedStep(text + top - kReverseStep, out);
    if (top > start)
        writeReversedStep(text + start, out + (top - start) - kReverseStep);
}

} // namespace

void writeRenvers(std::string_view Texte, ChunkWriter& out) {
    const auto* const text = reinterpret_cast<const unsigned char*>(Texte.data());
    ClustersBackward clusters(Texte);
    std::size_t end = Texte.size();
    while (end > 0) {
        // Steps read the byte after their own: the text's last cluster is written alone.
        if (end < Texte.size() && mayEndRun(text, end)) {
            const std::size_t start = runStart(text, end);
            const std::size_t size = end - start;
            writeRun(text, start, end, out.reserve(size));
            out.commit(size);
            end = start;
        }
        // Each cluster is written whole and in its own order: a CR LF line break stays CR LF,
        // a letter keeps its accents after it.
        const std::size_t start = clusters.startBefore(end);
        out.append(Texte.substr(start, end - start));
        end = start;
    }
}

std::string ConvertRenvers(std::string_view Texte) {
    return writeToString([Texte](ChunkWriter& out) { writeRenvers(Texte, out); });
}

} // namespace talvirance
