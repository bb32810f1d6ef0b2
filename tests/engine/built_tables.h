#pragma once

#include "engine/codetables.h"

#include <string>

namespace talvirance::test {

// The tables as the program builds them, shared by every test.
inline const CodeTables& builtTables() {
    static const CodeTables tables = CodeTables::built();
    return tables;
}

// A case of a conversion: its input and the text it must give.
struct TextCase {
    const char* name;
    std::string input;
    std::string expected;
};

// The UTF-8 form of a code point, written plainly.
inline std::string utf8Of(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | codePoint >> 6);
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | codePoint >> 12);
        bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | codePoint >> 18);
        bytes += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

} // namespace talvirance::test
