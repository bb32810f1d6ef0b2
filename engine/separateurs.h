#pragma once

#include "engine/output.h"

#include <string>
#include <string_view>

namespace talvirance {

// In the Morse, binary and numbers codes one backslash ends a letter, two a word, three a
// sentence. These cut every run of four or more backslashes to exactly three and leave
// runs of one to three as they are.
std::string collapseSeparators(std::string_view Texte);

// The same cut done on the fly while a code is written: a run may span any number of
// append() calls.
class SeparatorCollapse {
public:
    explicit SeparatorCollapse(ChunkWriter& out)
        : out_(out) {}

    void append(std::string_view text) {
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

private:
    // Longest run of backslashes the codes keep.
    static constexpr int kMaxRun = 3;

    ChunkWriter& out_;
    int run_ = 0;
};

} // namespace talvirance
