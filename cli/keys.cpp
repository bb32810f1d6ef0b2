/*
 * Formats shift keys as command-line options; candidateLine() builds on decalageOptions(), so a
 * listed candidate and a key printed alone share one spelling.
 */
#include "cli/keys.h"

#include "cli/preview.h"

namespace talvirance::cli {

std::string decalageOptions(const ShiftSettings& settings) {
    return "--decalage " + settings.decalage + (settings.nombres ? " --nombres" : "");
}

std::string candidateLine(const ShiftCandidate& candidate) {
    return decalageOptions(candidate.key) + '\t' + candidate.scoutKey + '\t' +
           oneLinePreview(candidate.text, kCandidatePreviewCharacters).text + '\n';
}

} // namespace talvirance::cli
