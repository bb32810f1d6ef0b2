#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvirance {

enum class Direction { Codage, Decodage };

// The two settings of the shift panel: the shift as decimal text ("-4", "10", "0") and whether
// the numbers option is on.
struct ShiftSettings {
    std::string decalage;
    bool nombres;
};

// Either the settings, or `error` holds "Valeur de départ incorrecte" or "Valeur d'arrivée
// incorrecte".
struct DeterminerDecalResult {
    std::optional<ShiftSettings> settings;
    std::string error;
};

// The shift and numbers option of a scout key such as K->7: each side is a number (reduced
// modulo 26 with its sign kept) or, failing that, the rank of its first letter A-Z in either
// case. The shift moves the start onto the arrival for Codage, the opposite for Decodage; the
// numbers option is on when the arrival is a number. The start side is examined first.
DeterminerDecalResult DeterminerDecal(std::string_view depart, std::string_view arrivee,
                                      Direction direction);

} // namespace talvirance
