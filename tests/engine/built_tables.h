#pragma once

#include "engine/coding/codetables.h"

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

} // namespace talvirance::test
