/*
 * Rebuilds the text a code worked from, so that the leader's page can be compared with what the
 * patrols decode. Accents are composed first, capitals made next where the code wants them, and
 * ConvertAccents() comes last; reversed text stops after the first step.
 */
#include "sheet/solution.h"

#include "engine/coding/accents.h"
#include "engine/text/compose.h"
#include "engine/text/utf8.h"
#include "engine/text/windows1252.h"

namespace talvirance::sheet {
namespace {

std::string upperCased(std::string_view message) {
    std::string upper;
    upper.reserve(message.size());
    forEachChar(message, [&upper](const TextChar& c) {
        // Without a code there is nothing to look up in the capitals table, so the character keeps
        // its own bytes.
        if (c.code == kNoCode)
            upper += c.bytes;
        else
            upper += utf8OfCode(upperWindows1252(static_cast<std::uint8_t>(c.code)));
    });
    return upper;
}

bool upperCases(const CodeOptions& options) {
    if (const auto* shift = std::get_if<DecalageOptions>(&options))
        return shift->OptConvNombres;
    return std::holds_alternative<MorseOptions>(options) ||
           std::holds_alternative<BinaireOptions>(options);
}

} // namespace

std::string plainAsCoded(const CodeTables& tables, const CodeOptions& options,
                         std::string_view message) {
    // As every code does before it reads the message.
    std::string composed;
    // The returned view may point into `composed`, which therefore has to live until the result is
    // built.
    message = composeAccents(message, composed);
    if (std::holds_alternative<RenversOptions>(options))
        return std::string(message);
    return ConvertAccents(tables, upperCases(options) ? upperCased(message) : message);
}

} // namespace talvirance::sheet
