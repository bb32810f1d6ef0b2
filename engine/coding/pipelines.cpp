/*
 * Runs a message through one of five text codes, with a check that can refuse it first. The public
 * entry points lead to the Valider() that takes a ChunkWriter: it composes accents, asks
 * RefusCode(), and only then lets CodeWriter write the code chosen by the options. The overload
 * with a sink adds the chunking and the closing finish(), and the forms that return a
 * PipelineResult gather the pieces into a string. A refusal comes before any writing, so it leaves
 * no partial code behind.
 */
#include "engine/coding/pipelines.h"

#include "engine/coding/binary.h"
#include "engine/coding/morse.h"
#include "engine/coding/writers.h"
#include "engine/text/compose.h"
#include "engine/text/number.h"

#include <functional>
#include <limits>

namespace talvirance {

namespace {

using StreamingForm = std::function<std::optional<Refusal>(const Sink&)>;

// `text` grows piece by piece while the code is written. After a refusal it stays empty, because
// Valider() returns before writing.
PipelineResult collect(const StreamingForm& run) {
    PipelineResult result;
    result.refusal = run([&result](std::string_view piece) { result.text.append(piece); });
    return result;
}

// One appearance option: when on, each entry is rewritten with these two replacements.
struct Look {
    bool on;
    std::string_view first;
    std::string_view second;
};

using Rewrite = std::string (*)(std::string_view, std::string_view, std::string_view);

// `table` with the two appearance options applied to its entries, in order, held in `storage`;
// `table` itself when both are off. The options rewrite dots and dashes (zeros and ones) and
// never a backslash, so rewriting each entry gives the same code as rewriting the collapsed
// whole, and the code is still written in one pass.
const CodeTable& restyled(const CodeTable& table, Rewrite rewrite, const Look& swap,
                          const Look& look, CodeTable& storage) {
    // The result refers either to `table` or to `storage`, so both must live until the code is
    // written. The swap runs before the look: with both on in Morse, ".-" becomes "-." and then
    // "10", where the look alone gives "01".
    if (!swap.on && !look.on)
        return table;
    storage = table;
    for (std::string& entry : storage) {
        // An empty entry has nothing to rewrite and stays empty, so a character without a code
        // still has none.
        if (entry.empty())
            continue;
        if (swap.on)
            entry = rewrite(entry, swap.first, swap.second);
        if (look.on)
            entry = rewrite(entry, look.first, look.second);
    }
    return storage;
}

// Whether `text` holds a digit 0-9. Each block is tested whole, without a branch per byte,
// which the compiler turns into a vector loop; a digit is looked for in every message.
bool holdsDigit(std::string_view text) {
    constexpr std::size_t kBlock = 256;
    for (std::size_t start = 0; start < text.size(); start += kBlock) {
        unsigned char digits = 0;
        for (const char c : text.substr(start, kBlock))
            digits |= static_cast<unsigned char>(c - '0') < 10;
        if (digits != 0)
            return true;
    }
    return false;
}

// The shift of the shift box, when it is a number that rounds into -32768..32767.
std::optional<std::int16_t> shiftOf(const DecalageOptions& options) {
    // The limits given here are those of the 16-bit result, so the cast below cannot overflow.
    const auto Decal = roundedNumber(options.TxtDecal, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    if (!Decal)
        return std::nullopt;
    return static_cast<std::int16_t>(*Decal);
}

} // namespace

std::optional<Refusal> RefusDecalage(const DecalageOptions& options) {
    // Uses the same shiftOf() as CodeWriter, so a shift accepted here is the very one applied
    // later.
    if (!shiftOf(options))
        return Refusal{"Décalage incorrect !!", RefusalIcon::Information};
    return std::nullopt;
}

std::optional<Refusal> RefusBinaire(std::string_view MessACoder) {
    if (holdsDigit(MessACoder))
        return Refusal{"Le message à coder comporte des caractères numériques !!",
                       RefusalIcon::Exclamation};
    return std::nullopt;
}

namespace {

// Writes the code of a message, composed and not refused, with the options of its code.
struct CodeWriter {
    // std::visit needs one overload for each alternative of CodeOptions, so a new code without one
    // does not compile. The members are references and views, valid only while Valider() holds the
    // composed message.
    const CodeTables& tables;
    std::string_view message;
    ChunkWriter& out;

    void operator()(const MorseOptions& options) const {
        // Declared outside the call because restyled() may return a reference to it, which
        // writeTableCode() then reads.
        CodeTable storage;
        writeTableCode(restyled(tables.TableMorse, App, {options.OptTiTa, "-", "."},
                                {options.OptAppBinaire, "0", "1"}, storage),
                       message, out);
    }
    void operator()(const DecalageOptions& options) const {
        // The optional is read without a test: RefusCode() must have accepted these options first,
        // as Valider() makes sure.
        writeDecalage(tables, message, *shiftOf(options), options.OptConvNombres, out);
    }
    void operator()(const InversOptions& options) const {
        writeInvers(tables, message, options.OptInversChiffres, out);
    }
    void operator()(const RenversOptions&) const { writeRenvers(message, out); }
    void operator()(const BinaireOptions& options) const {
        CodeTable storage;
        writeTableCode(restyled(tables.TableBinaire, AppBinaire, {options.OptZeroUn, "1", "0"},
                                {options.OptAppMorse, ".", "-"}, storage),
                       message, out);
    }
};

} // namespace

// Does not finish `out`: that is left to the caller, who may have more to write.
std::optional<Refusal> Valider(const CodeTables& tables, const CodeOptions& options,
                               std::string_view MessACoder, ChunkWriter& out) {
    // `MessACoder` may become a view of this buffer, so the buffer has to last until the code is
    // written. Composing comes first so that the check and the code see the same text.
    std::string composed;
    MessACoder = composeAccents(MessACoder, composed);
    if (auto refusal = RefusCode(options, MessACoder))
        return refusal;
    std::visit(CodeWriter{tables, MessACoder, out}, options);
    return std::nullopt;
}

std::optional<Refusal> Valider(const CodeTables& tables, const CodeOptions& options,
                               std::string_view MessACoder, const Sink& sink,
                               std::size_t chunkSize) {
    ChunkWriter out(sink, chunkSize);
    auto refusal = Valider(tables, options, MessACoder, out);
    // Called after a refusal too, when nothing has been written to `out`.
    out.finish();
    return refusal;
}

PipelineResult Valider(const CodeTables& tables, const CodeOptions& options,
                       std::string_view MessACoder) {
    return collect([&](const Sink& sink) { return Valider(tables, options, MessACoder, sink); });
}

std::optional<Refusal> ValiderMorse(const CodeTables& tables, std::string_view MessACoder,
                                    const MorseOptions& options, const Sink& sink,
                                    std::size_t chunkSize) {
    // The options struct converts to CodeOptions here, which is what picks the code; the sibling
    // functions below with a table do the same.
    return Valider(tables, options, MessACoder, sink, chunkSize);
}
std::optional<Refusal> ValiderDecalage(const CodeTables& tables, std::string_view MessACoder,
                                       const DecalageOptions& options, const Sink& sink,
                                       std::size_t chunkSize) {
    return Valider(tables, options, MessACoder, sink, chunkSize);
}
std::optional<Refusal> ValiderInvers(const CodeTables& tables, std::string_view MessACoder,
                                     const InversOptions& options, const Sink& sink,
                                     std::size_t chunkSize) {
    return Valider(tables, options, MessACoder, sink, chunkSize);
}
std::optional<Refusal> ValiderRenvers(std::string_view MessACoder, const Sink& sink,
                                      std::size_t chunkSize) {
    ChunkWriter out(sink, chunkSize);
    ValiderRenvers(MessACoder, out);
    out.finish();
    return std::nullopt;
}
void ValiderRenvers(std::string_view MessACoder, ChunkWriter& out) {
    // The reversed text looks up no table.
    static const CodeTables none;
    // The returned refusal can be ignored, as RefusCode() has none for RenversOptions.
    Valider(none, RenversOptions{}, MessACoder, out);
}
std::optional<Refusal> ValiderBinaire(const CodeTables& tables, std::string_view MessACoder,
                                      const BinaireOptions& options, const Sink& sink,
                                      std::size_t chunkSize) {
    return Valider(tables, options, MessACoder, sink, chunkSize);
}

PipelineResult ValiderMorse(const CodeTables& tables, std::string_view MessACoder,
                            const MorseOptions& options) {
    return Valider(tables, options, MessACoder);
}
PipelineResult ValiderDecalage(const CodeTables& tables, std::string_view MessACoder,
                               const DecalageOptions& options) {
    return Valider(tables, options, MessACoder);
}
PipelineResult ValiderInvers(const CodeTables& tables, std::string_view MessACoder,
                             const InversOptions& options) {
    return Valider(tables, options, MessACoder);
}
PipelineResult ValiderRenvers(std::string_view MessACoder) {
    return collect([&](const Sink& sink) { return ValiderRenvers(MessACoder, sink); });
}
PipelineResult ValiderBinaire(const CodeTables& tables, std::string_view MessACoder,
                              const BinaireOptions& options) {
    return Valider(tables, options, MessACoder);
}

// A shift is judged by its options alone and binary by its message alone; the other three codes
// accept everything. Valider() passes the composed message, so a caller that checks beforehand
// gives the text as it has it.
std::optional<Refusal> RefusCode(const CodeOptions& options, std::string_view MessACoder) {
    if (const auto* decalage = std::get_if<DecalageOptions>(&options))
        return RefusDecalage(*decalage);
    if (std::holds_alternative<BinaireOptions>(options))
        return RefusBinaire(MessACoder);
    return std::nullopt;
}

} // namespace talvirance
