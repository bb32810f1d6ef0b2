#pragma once

// The file of a relay game's stages ("parcours"), written by hand by a leader:
//
//     # Lines before the first stage that are empty or begin with "#" are notes.
//     étape : morse
//     titre : Au vieux chêne
//     Rendez-vous au vieux chêne.
//
//     étape : decalage --decalage -4 --nombres
//     Comptez les arbres après le pont.
//
// A stage begins with a line "étape :" (or "etape :") and the code with its options as the
// code's command takes them, or a drawn code (parc, semaphore, braille); an optional "titre :" line
// follows; the message is every line after that up to the next stage, its empty lines at both ends
// left out. Lines may end in LF or CR LF, and the file begin with a byte order mark.

#include "engine/coding/pictures.h"
#include "engine/coding/pipelines.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talvirance::cli {

struct ParcoursStage {
    CodeOptions code;
    // Drawn in this picture code ("étape : braille"), `code` then unused.
    std::optional<PictureCode> picture;
    std::string titre;
    std::string message;
    // Where the stage begins in the file, counted from 1.
    std::size_t line;
};

// What is wrong with the file, in French, naming its line.
struct ParcoursError {
    std::string message;
};

// The stages of `text`, the content of the file named `name`, which is well-formed UTF-8.
std::variant<std::vector<ParcoursStage>, ParcoursError> readParcours(std::string_view text,
                                                                     std::string_view name);

} // namespace talvirance::cli
