#pragma once

// What the fuzzing targets share: reading their input and stopping on a broken invariant.

#include "engine/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace talvirance::fuzz {

inline void require(bool holds, const char* invariant) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken invariant: %s\n", invariant);
    std::abort();
}

// Takes the fields of a target's input from its start; what is left is the message.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte() {
        if (rest_.empty())
            return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }

    // A text of at most 31 bytes, preceded by its length byte (taken modulo 32).
    std::string_view text() {
        constexpr std::size_t kMaxText = 32;
        const std::size_t length = std::min<std::size_t>(byte() % kMaxText, rest_.size());
        const std::string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return taken;
    }

    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

inline bool isValidUtf8(std::string_view text) {
    bool valid = true;
    forEachChar(text, [&](const TextChar& c) {
        if (c.bytes.size() == 1 && static_cast<unsigned char>(c.bytes[0]) >= 0x80)
            valid = false;
    });
    return valid;
}

} // namespace talvirance::fuzz
