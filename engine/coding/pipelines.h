#pragma once

// The coding engine of Talvirance: the four code tables (CodeTables, built once and then only
// read) and the validation of the five codes, 0 Morse, 1 shifts and numbers, 2 reversed
// alphabet, 3 reversed text, 4 binary. Valider takes the message to encode and the options of a
// code's panel as plain values and gives the coded text, or the refusal that the main window
// shows in its "Erreur" message box; the window, the command-line tool, the game sheet and the
// loss report all call it. The single conversions (ConvertMorse, ConvDecal ...) are in their
// own headers.
//
// Text is UTF-8 throughout. Each character is looked up by its Windows-1252 code; a character
// the code page lacks, or a byte that is not valid UTF-8, has no entry in any table: it passes
// unchanged where unchanged characters pass and vanishes where characters without an entry
// vanish. Line breaks are CR LF. A letter followed by a combining accent is first composed into
// the character of the code page, when there is one (composeAccents). Every form takes time
// linear in the message, whatever its size.

#include "engine/coding/codetables.h"
#include "engine/text/output.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace talvirance {

enum class RefusalIcon { Information, Exclamation };

struct Refusal {
    std::string message;
    RefusalIcon icon;
};

struct MorseOptions {
    bool OptTiTa = false;
    bool OptAppBinaire = false;
};

struct DecalageOptions {
    std::string TxtDecal = "0"; // UTF-8 text of the shift box
    bool OptConvNombres = false;
};

struct InversOptions {
    bool OptInversChiffres = false;
};

struct BinaireOptions {
    bool OptZeroUn = false;
    bool OptAppMorse = false;
};

// The reversed text has no option.
struct RenversOptions {};

// A code with the options of its panel: the index of the alternative is the code number,
// 0 Morse, 1 shifts and numbers, 2 reversed alphabet, 3 reversed text, 4 binary.
using CodeOptions =
    std::variant<MorseOptions, DecalageOptions, InversOptions, RenversOptions, BinaireOptions>;

// Either the coded text or a refusal.
struct PipelineResult {
    std::string text;
    std::optional<Refusal> refusal;

    bool refused() const { return refusal.has_value(); }
};

// The code of `MessACoder` with the code and options `options`, whole or, with a sink, in
// pieces of `chunkSize` bytes (the last may be shorter) that are never held whole; on a refusal
// nothing is written and the refusal returned.
PipelineResult Valider(const CodeTables& tables, const CodeOptions& options,
                       std::string_view MessACoder);
std::optional<Refusal> Valider(const CodeTables& tables, const CodeOptions& options,
                               std::string_view MessACoder, const Sink& sink,
                               std::size_t chunkSize = kChunkSize);
// The same into `out`, which keeps its buffer from one message to the next: a message coded in
// many pieces then finds its room ready. The caller finishes `out`.
std::optional<Refusal> Valider(const CodeTables& tables, const CodeOptions& options,
                               std::string_view MessACoder, ChunkWriter& out);

// The refusal Valider gives, found without coding: only shifts and binary may refuse.
std::optional<Refusal> RefusCode(const CodeOptions& options, std::string_view MessACoder);

// The same for each code on its own. Whole-string forms:
PipelineResult ValiderMorse(const CodeTables& tables, std::string_view MessACoder,
                            const MorseOptions& options);
// Refuses "Décalage incorrect !!" (information) when TxtDecal is no number or rounds outside
// -32768..32767.
PipelineResult ValiderDecalage(const CodeTables& tables, std::string_view MessACoder,
                               const DecalageOptions& options);
PipelineResult ValiderInvers(const CodeTables& tables, std::string_view MessACoder,
                             const InversOptions& options);
PipelineResult ValiderRenvers(std::string_view MessACoder);
// Refuses "Le message à coder comporte des caractères numériques !!" (exclamation) when the
// message holds a digit 0-9 anywhere.
PipelineResult ValiderBinaire(const CodeTables& tables, std::string_view MessACoder,
                              const BinaireOptions& options);

// The refusals of the two codes that may refuse.
std::optional<Refusal> RefusDecalage(const DecalageOptions& options);
std::optional<Refusal> RefusBinaire(std::string_view MessACoder);

// Streaming forms:
std::optional<Refusal> ValiderMorse(const CodeTables& tables, std::string_view MessACoder,
                                    const MorseOptions& options, const Sink& sink,
                                    std::size_t chunkSize = kChunkSize);
std::optional<Refusal> ValiderDecalage(const CodeTables& tables, std::string_view MessACoder,
                                       const DecalageOptions& options, const Sink& sink,
                                       std::size_t chunkSize = kChunkSize);
std::optional<Refusal> ValiderInvers(const CodeTables& tables, std::string_view MessACoder,
                                     const InversOptions& options, const Sink& sink,
                                     std::size_t chunkSize = kChunkSize);
std::optional<Refusal> ValiderRenvers(std::string_view MessACoder, const Sink& sink,
                                      std::size_t chunkSize = kChunkSize);
// Into a caller's writer, as Valider's form with one: the reversed text is never refused.
void ValiderRenvers(std::string_view MessACoder, ChunkWriter& out);
std::optional<Refusal> ValiderBinaire(const CodeTables& tables, std::string_view MessACoder,
                                      const BinaireOptions& options, const Sink& sink,
                                      std::size_t chunkSize = kChunkSize);

} // namespace talvirance
