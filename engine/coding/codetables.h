#pragma once

#include <array>
#include <string>

namespace talvirance {

// 256 strings indexed by Windows-1252 code; an empty string means the character has no entry.
using CodeTable = std::array<std::string, 256>;

// The four code tables. They start empty; each builder clears its table and fills it. The main
// window calls the builders once at start-up and only reads the tables afterwards.
class CodeTables {
public:
    // Morse groups of letters and digits, the accented capitals, and the separators.
    void InitMorse();
    // The plain letter of each accented Latin letter (52 entries).
    void InitLettres();
    // The separators of the numbers code (9 entries).
    void InitNombres();
    // Rank of each letter in base 2, the accented capitals, and the separators (61 entries).
    void InitBinaire();

    // Tables built by the four builders in the program's start-up order.
    static CodeTables built();

    CodeTable TableMorse;
    CodeTable TableBinaire;
    CodeTable TableLettres;
    CodeTable TableNombres;
};

} // namespace talvirance
