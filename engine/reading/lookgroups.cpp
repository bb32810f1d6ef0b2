#include "engine/reading/lookgroups.h"

#include "engine/coding/morse.h"

#include <array>
#include <string>
#include <string_view>

namespace talvirance {

namespace {

// The groups of International Morse code that the coder never writes.
struct ExtraGroup {
    std::string_view signs; // "." for ti, "-" for ta
    GroupMeaning meaning;
};
constexpr std::array<ExtraGroup, 27> kExtraMorseGroups = {{
    {".-.-.-", {"."}},
    {"--..--", {","}},
    {"..--..", {"?"}},
    {".----.", {"'"}},
    {"-.-.--", {"!"}},
    {"-..-.", {"/"}},
    {"-.--.", {"("}},
    {"-.--.-", {")"}},
    {".-...", {"&"}},
    {"---...", {":"}},
    {"-.-.-.", {";"}},
    {"-...-", {"="}},
    {".-.-.", {"+"}},
    {"-....-", {"-"}},
    {"..--.-", {"_"}},
    {".-..-.", {"\""}},
    {".--.-.", {"@"}},
    {"..-..", {"É"}},
    {"...-.-", {{}, true}},
    // The letters of the common tables of other languages.
    {".--.-", {"À"}},
    {".-..-", {"È"}},
    {"-.-..", {"Ç"}},
    {"--.--", {"Ñ"}},
    {"----", {"CH"}},
    {".-.-", {"Ä"}},
    {"---.", {"Ö"}},
    {"..--", {"Ü"}},
}};

} // namespace

// The extra groups take the ti and ta that the pipeline writes for E and T.
TwoSignGroups groupsOf(const CodeTables& tables, const MorseOptions& look) {
    const auto codeOf = [&](std::string_view message) {
        return ValiderMorse(tables, message, look).text;
    };
    TwoSignGroups groups(codeOf);
    const std::string signs = codeOf("ET"); // ti, backslash, ta, backslash
    for (const ExtraGroup& extra : kExtraMorseGroups)
        groups.add(App(extra.signs, signs.substr(0, 1), signs.substr(2, 1)), extra.meaning);
    return groups;
}

TwoSignGroups groupsOf(const CodeTables& tables, const BinaireOptions& look) {
    return TwoSignGroups(
        [&](std::string_view message) { return ValiderBinaire(tables, message, look).text; });
}

} // namespace talvirance
