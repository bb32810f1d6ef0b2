#pragma once

// Letters written as a plain letter followed by a combining accent, as some systems and
// keyboards write é (e, then U+0301 COMBINING ACUTE ACCENT), read as the one character of the
// code page, as the window's composition of pasted text (Unicode NFC) reads them.

#include <string>
#include <string_view>

namespace talvirance {

// `text` with each letter A-Z or a-z that is followed by exactly one combining mark of the
// block U+0300 to U+036F replaced by the composed character of the two, when Windows-1252 has
// it (À to ÿ, Š š Ž ž Ÿ: the only characters that have entries); the tone marks U+0340 and
// U+0341 are the grave and the acute, as NFC reads them. A letter followed by several
// marks is left as it is: NFC may compose those into a letter the code page lacks. Returns
// `text` itself, without a copy, when it holds no mark of that block, else the composed text,
// held in `storage`. Linear.
std::string_view composeAccents(std::string_view text, std::string& storage);

// Whether `byte` is the lead byte of a mark of that block (CC or CD): composeAccents returns a
// text that holds no such byte as it is.
constexpr bool isCombiningMarkLead(unsigned char byte) {
    return (byte & ~1u) == 0xCC;
}

} // namespace talvirance
