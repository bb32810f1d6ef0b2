#pragma once

// The conversions written on the fly into a ChunkWriter. The whole-string conversions and the
// streaming pipelines are both built on these, so each code has one implementation.

#include "engine/coding/codetables.h"
#include "engine/text/output.h"

#include <cstdint>
#include <string_view>

namespace talvirance {

// Upper-cased, trimmed, each character replaced by its entry in `table`, separators collapsed:
// the Morse and binary codes.
void writeTableCode(const CodeTable& table, std::string_view Texte, ChunkWriter& out);

// ConvertAccents.
void writeAccents(const CodeTables& tables, std::string_view Texte, ChunkWriter& out);

// ConvNombres.
void writeNombres(const CodeTables& tables, std::string_view Texte, ChunkWriter& out);

// The chain of the shift code: ConvertAccents, ConvDecal by `Decal`, and with `nombres`
// ConvNombres and ConvDecal by `Decal` once more.
void writeDecalage(const CodeTables& tables, std::string_view MessACoder, std::int16_t Decal,
                   bool nombres, ChunkWriter& out);

// ConvertInvers.
void writeInvers(const CodeTables& tables, std::string_view Texte, bool inverserChiffres,
                 ChunkWriter& out);

// ConvertRenvers, walking `Texte` from its end.
void writeRenvers(std::string_view Texte, ChunkWriter& out);

} // namespace talvirance
