#include "engine/separateurs.h"

namespace talvirance {

void SeparatorCollapse::append(std::string_view text) {
    for (const char c : text) {
        if (c != '\\') {
            run_ = 0;
            out_.put(c);
        } else if (run_ < kMaxRun) {
            ++run_;
            out_.put(c);
        }
    }
}

std::string collapseSeparators(std::string_view Texte) {
    return writeToString([Texte](ChunkWriter& out) { SeparatorCollapse(out).append(Texte); });
}

} // namespace talvirance
