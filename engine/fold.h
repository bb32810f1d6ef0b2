#pragma once

#include "engine/codetables.h"
#include "engine/utf8.h"

namespace talvirance {

// `c` folded by TableLettres: its plain letter when the table has an entry for its code (each
// entry is one letter), else `c` itself.
TextChar foldAccent(const CodeTables& tables, const TextChar& c);

} // namespace talvirance
