/*
 * Reads a Morse or binary code back with the look given, or with one picked by the automatic
 * readers, and words the notes that go with the text. decodeMessage makes the Decoding that
 * decodingNotes later turns into lines. The two share one convention: an empty chosenLook means
 * that the look was not searched for.
 */
#include "cli/decoding.h"

#include "cli/preview.h"
#include "engine/reading/decoding.h"

#include <utility>

namespace talvirance::cli {
namespace {

// Options keep a fixed order, whatever order the user typed. With both off, " sans option" is
// added, so the result is never the bare command name.
std::string commandLine(std::string_view command, std::string_view firstOption, bool firstOn,
                        std::string_view secondOption, bool secondOn) {
    std::string line(command);
    if (firstOn)
        line.append(" ").append(firstOption);
    if (secondOn)
        line.append(" ").append(secondOption);
    if (!firstOn && !secondOn)
        line.append(" sans option");
    return line;
}

std::string lookOf(const MorseOptions& look) {
    return commandLine("demorse", "--intervertir", look.OptTiTa, "--binaire", look.OptAppBinaire);
}

std::string lookOf(const BinaireOptions& look) {
    return commandLine("debinaire", "--intervertir", look.OptZeroUn, "--morse", look.OptAppMorse);
}

std::string unknownGroupsNotes(const DecodeResult& decoded) {
    const std::size_t count = decoded.unknownCount;
    std::string notes =
        std::to_string(count) +
        (count == 1 ? " groupe inconnu, gardé" : " groupes inconnus, gardés") +
        " entre crochets dans le texte (positions en octets, la première est 0) :\n";
    for (const UnknownGroup& unknown : decoded.unknownGroups) {
        // The preview bounds a long group, and the ellipsis marks one that was cut.
        const OneLine group = oneLinePreview(unknown.group, kGroupPreviewCharacters);
        notes += "  groupe n° " + std::to_string(unknown.index + 1) + ", position " +
                 std::to_string(unknown.offset) + " : « " + group.text +
                 (group.complete ? " »\n" : "… »\n");
    }
    // The list may be shorter than the count: 25 unknown groups with 20 listed end with "et 5
    // autres". The subtraction is unsigned, so the list must never exceed the count.
    if (const std::size_t unlisted = count - decoded.unknownGroups.size(); unlisted > 0)
        notes += "  et " + std::to_string(unlisted) + (unlisted == 1 ? " autre\n" : " autres\n");
    return notes;
}

} // namespace

Decoding decodeMessage(const CodeTables& tables, const DecodingCommand& command,
                       std::string_view code) {
    // One overload for each kind of command: std::visit does not compile if a kind is left without
    // one.
    struct Visitor {
        const CodeTables& tables;
        std::string_view code;

        Decoding operator()(const DemorseCommand& c) const {
            if (!c.automatic)
                return {DecodeMorse(tables, code, c.look), {}};
            MorseAutoResult best = DecodeMorseAuto(tables, code);
            // Moving `decoded` out leaves `look` intact, so it can still be named afterwards.
            return {std::move(best.decoded), lookOf(best.look)};
        }
        Decoding operator()(const DebinaireCommand& c) const {
            if (!c.automatic)
                return {DecodeBinaire(tables, code, c.look), {}};
            BinaireAutoResult best = DecodeBinaireAuto(tables, code);
            return {std::move(best.decoded), lookOf(best.look)};
        }
    };
    return std::visit(Visitor{tables, code}, command);
}

std::string lookName(const DecodingCommand& command) {
    // The type held by the variant selects the lookOf overload, and so the command name.
    return std::visit([](const auto& c) { return lookOf(c.look); }, command);
}

std::string decodingNotes(const Decoding& decoding) {
    std::string notes;
    if (!decoding.chosenLook.empty())
        notes += "Apparence choisie : " + decoding.chosenLook + "\n";
    for (const std::string& guess : guessNotes(decoding.decoded.guesses))
        notes += guess + "\n";
    if (decoding.decoded.unknownCount > 0)
        notes += unknownGroupsNotes(decoding.decoded);
    if (const auto& end = decoding.decoded.endedEarly)
        notes += "Le signal de fin de transmission, position " + std::to_string(end->signalOffset) +
                 ", termine le message : la suite, à partir de la position " +
                 std::to_string(end->unreadOffset) + ", n'est pas lue.\n";
    return notes;
}

} // namespace talvirance::cli
