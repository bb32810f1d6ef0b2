#pragma once

#include "engine/coding/codetables.h"
#include "engine/text/utf8.h"

namespace talvirance {

// `c` folded by TableLettres: its plain letter when the table has an entry for its code (each
// entry is one letter), else `c` itself.
inline TextChar foldAccent(const CodeTables& tables, const TextChar& c) {
    if (c.code == kNoCode)
        return c;
    const std::string& plain = tables.TableLettres[c.code];
    if (plain.empty())
        return c;
    return {plain, static_cast<unsigned char>(plain.front())};
}

} // namespace talvirance
