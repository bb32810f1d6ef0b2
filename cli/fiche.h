#pragma once

// Writing the game sheet of "fiche" (FicheCommand, arguments.h). It is the only command that
// needs Qt (QtGui, to lay out and paint the sheet), so this part is a library of its own that
// only the tool links, and the Qt application is created when the command runs, never for
// the other commands.

#include "cli/arguments.h"

#include <optional>
#include <string>
#include <string_view>

namespace talvirance::cli {

// What became of a sheet.
struct FicheOutcome {
    // The code refused the message, or the sheet would be too long: the French reason.
    std::optional<std::string> refusal;
    // The file could not be written, or the system lacks what drawing needs; nothing is left
    // of it.
    std::optional<std::string> writeError;
    // The file of a relay's stages is not as it should be, naming the line.
    std::optional<std::string> badInput;
    // Lines for standard error about the sheet written (copies made smaller to fit).
    std::string notes;
};

// Codes `message` and writes the sheet to the output file, whole or not at all.
FicheOutcome writeFiche(const CodeTables& tables, const FicheCommand& command,
                        std::string_view message);

// Reads the stages of a relay game from `stages`, the text of the file command.etapes, codes
// each and writes the sheet of them all to the output file, whole or not at all.
FicheOutcome writeParcours(const CodeTables& tables, const ParcoursCommand& command,
                           std::string_view stages);

} // namespace talvirance::cli
