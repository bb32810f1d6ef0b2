#include "engine/accents.h"

#include "engine/fold.h"
#include "engine/writers.h"

namespace talvirance {

TextChar foldAccent(const CodeTables& tables, const TextChar& c) {
    if (c.code == kNoCode)
        return c;
    const std::string& plain = tables.TableLettres[c.code];
    if (plain.empty())
        return c;
    return {plain, static_cast<unsigned char>(plain.front())};
}

void writeAccents(const CodeTables& tables, std::string_view Texte, ChunkWriter& out) {
    forEachChar(trimSpaces(Texte),
                [&](const TextChar& c) { out.append(foldAccent(tables, c).bytes); });
}

std::string ConvertAccents(const CodeTables& tables, std::string_view Texte) {
    return writeToString([&](ChunkWriter& out) { writeAccents(tables, Texte, out); });
}

} // namespace talvirance
