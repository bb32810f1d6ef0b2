// Feeds arbitrary bytes through every pipeline and conversion of the engine and aborts when an
// invariant that must hold for every message breaks.
//
// Input: one byte of chunk size, then three texts each preceded by its length byte (taken modulo
// 32): the shift box, the start and the arrival of a key; the rest of the input is the message.
// Every option of every code is tried on each input.

#include "engine/accents.h"
#include "engine/binaire.h"
#include "engine/cle.h"
#include "engine/compose.h"
#include "engine/decalage.h"
#include "engine/inverse.h"
#include "engine/morse.h"
#include "engine/nombre.h"
#include "engine/pipelines.h"
#include "engine/renverse.h"
#include "engine/separateurs.h"
#include "engine/utf8.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using namespace talvirance;
using talvirance::fuzz::Input;
using talvirance::fuzz::isValidUtf8;
using talvirance::fuzz::require;

namespace {

bool onlyChars(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool hasLongSeparator(std::string_view text) {
    return text.find(R"(\\\\)") != text.npos;
}

// Streams `form` with pieces of `chunkSize` bytes and checks they join into `whole`.
template <class Form>
void requireStreamsAs(const Form& form, const PipelineResult& whole, std::size_t chunkSize) {
    std::string joined;
    bool piecesFull = true;
    std::size_t lastPiece = chunkSize;
    const auto refusal = form(
        [&](std::string_view piece) {
            piecesFull =
                piecesFull && lastPiece == chunkSize && !piece.empty() && piece.size() <= chunkSize;
            lastPiece = piece.size();
            joined.append(piece);
        },
        chunkSize);
    require(refusal.has_value() == whole.refused(), "streaming refuses as the whole form");
    require(joined == whole.text, "streaming form gives the whole form's text");
    require(piecesFull, "every piece but the last is full");
}

template <class Form>
void requireStreams(const Form& form, const PipelineResult& whole, std::size_t chunkSize) {
    requireStreamsAs(form, whole, chunkSize);
    requireStreamsAs(form, whole, kChunkSize);
}

void checkMorse(const CodeTables& t, std::string_view message, std::size_t chunkSize) {
    const std::string plain = ConvertMorse(t, message);
    for (const bool tiTa : {false, true})
        for (const bool binaire : {false, true}) {
            const MorseOptions options{tiTa, binaire};
            const PipelineResult whole = ValiderMorse(t, message, options);
            require(!whole.refused(), "Morse never refuses");
            std::string chained = plain;
            if (tiTa)
                chained = App(chained, "-", ".");
            if (binaire)
                chained = App(chained, "0", "1");
            require(whole.text == chained, "Morse pipeline is the chain of its conversions");
            require(onlyChars(whole.text, binaire ? R"(01\)" : R"(.-\)"), "Morse characters");
            require(!hasLongSeparator(whole.text), "Morse separators collapsed");
            requireStreams([&](const Sink& s,
                               std::size_t n) { return ValiderMorse(t, message, options, s, n); },
                           whole, chunkSize);
        }
}

void checkBinaire(const CodeTables& t, std::string_view message, std::size_t chunkSize) {
    const bool hasDigit = message.find_first_of("0123456789") != message.npos;
    const std::string plain = ConvBinaire(t, message);
    require(onlyChars(plain, R"(01\)") && !hasLongSeparator(plain), "binary code");
    for (const bool zeroUn : {false, true})
        for (const bool morse : {false, true}) {
            const BinaireOptions options{zeroUn, morse};
            const PipelineResult whole = ValiderBinaire(t, message, options);
            require(whole.refused() == hasDigit, "binary refuses exactly the digits");
            if (!whole.refused()) {
                std::string chained = plain;
                if (zeroUn)
                    chained = AppBinaire(chained, "1", "0");
                if (morse)
                    chained = AppBinaire(chained, ".", "-");
                require(whole.text == chained, "binary pipeline is the chain of its conversions");
                require(onlyChars(whole.text, morse ? R"(.-\)" : R"(01\)"), "binary characters");
            }
            requireStreams([&](const Sink& s,
                               std::size_t n) { return ValiderBinaire(t, message, options, s, n); },
                           whole, chunkSize);
        }
}

void checkDecalage(const CodeTables& t, std::string_view message, std::string_view shiftText,
                   std::size_t chunkSize) {
    const std::string folded = ConvertAccents(t, message);
    require(ConvertAccents(t, folded) == folded, "folding twice changes nothing");
    const auto shift = roundedNumber(shiftText, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    for (const bool nombres : {false, true}) {
        const DecalageOptions options{std::string(shiftText), nombres};
        const PipelineResult whole = ValiderDecalage(t, message, options);
        require(whole.refused() == !shift.has_value(), "shift refused exactly when unreadable");
        requireStreams([&](const Sink& s,
                           std::size_t n) { return ValiderDecalage(t, message, options, s, n); },
                       whole, chunkSize);
        if (!shift)
            continue;
        const auto d = static_cast<std::int16_t>(*shift);
        const std::string shifted = ConvDecal(folded, d);
        if (!nombres) {
            require(whole.text == shifted, "shift pipeline is the chain of its conversions");
            const auto back = static_cast<std::int16_t>(26 - Reste(d, 26));
            require(ConvDecal(whole.text, back) == folded, "shifting back gives the folded text");
        } else {
            require(whole.text == ConvDecal(ConvNombres(t, shifted), d),
                    "numbers pipeline is the chain of its conversions");
            require(onlyChars(whole.text, R"(0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\)"),
                    "numbers characters");
            require(!hasLongSeparator(whole.text), "numbers separators collapsed");
        }
    }
}

void checkInvers(const CodeTables& t, std::string_view message, std::size_t chunkSize) {
    const std::string folded = ConvertAccents(t, message);
    for (const bool chiffres : {false, true}) {
        const InversOptions options{chiffres};
        const PipelineResult whole = ValiderInvers(t, message, options);
        require(whole.text == ConvertInvers(t, message, chiffres), "reversed alphabet pipeline");
        require(ConvertInvers(t, whole.text, chiffres) == folded,
                "reversed alphabet twice gives the folded text");
        requireStreams(
            [&](const Sink& s, std::size_t n) { return ValiderInvers(t, message, options, s, n); },
            whole, chunkSize);
    }
}

void checkRenvers(std::string_view message, std::size_t chunkSize) {
    const PipelineResult whole = ValiderRenvers(message);
    require(whole.text == ConvertRenvers(message), "reversed text pipeline");
    require(whole.text.size() == message.size(), "reversed text keeps the length");
    std::string sortedIn(message);
    std::string sortedOut(whole.text);
    std::sort(sortedIn.begin(), sortedIn.end());
    std::sort(sortedOut.begin(), sortedOut.end());
    require(sortedIn == sortedOut, "reversed text moves bytes, changes none");
    // Invalid bytes may meet as one character once reversed, and clusters of other scripts
    // may split otherwise: only text of the code page, each character a cluster, comes back.
    bool codePageOnly = true;
    forEachChar(message,
                [&](const TextChar& c) { codePageOnly = codePageOnly && c.code != kNoCode; });
    if (codePageOnly && message.find("\n\r") == message.npos)
        require(ConvertRenvers(whole.text) == message, "reversed text twice gives the text");
    requireStreams([&](const Sink& s, std::size_t n) { return ValiderRenvers(message, s, n); },
                   whole, chunkSize);
}

void checkCle(std::string_view depart, std::string_view arrivee) {
    const DeterminerDecalResult codage = DeterminerDecal(depart, arrivee, Direction::Codage);
    const DeterminerDecalResult decodage = DeterminerDecal(depart, arrivee, Direction::Decodage);
    require(codage.settings.has_value() == decodage.settings.has_value(), "key usable both ways");
    if (!codage.settings) {
        require(codage.error == "Valeur de départ incorrecte" ||
                    codage.error == "Valeur d'arrivée incorrecte",
                "key error message");
        return;
    }
    const int shift = std::stoi(codage.settings->decalage);
    require(shift >= -51 && shift <= 51, "key shift range");
    require(std::stoi(decodage.settings->decalage) == -shift, "decoding shift is the opposite");
    require(codage.settings->nombres == isNumber(arrivee), "numbers flag from the arrival");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CodeTables tables = CodeTables::built();
    Input input(data, size);
    const std::size_t chunkSize = 1 + input.byte() % 64;
    const std::string_view shiftText = input.text();
    const std::string_view depart = input.text();
    const std::string_view arrivee = input.text();
    const std::string_view raw = input.rest();

    // Every pipeline composes its message first; the checks below take it composed.
    std::string storage;
    const std::string_view message = composeAccents(raw, storage);
    std::string again;
    require(composeAccents(message, again) == message, "composing twice changes nothing");
    require(ValiderMorse(tables, raw, {}).text == ValiderMorse(tables, message, {}).text &&
                ValiderDecalage(tables, raw, {"1", true}).text ==
                    ValiderDecalage(tables, message, {"1", true}).text &&
                ValiderInvers(tables, raw, {}).text == ValiderInvers(tables, message, {}).text &&
                ValiderRenvers(raw).text == ValiderRenvers(message).text &&
                ValiderBinaire(tables, raw, {}).text == ValiderBinaire(tables, message, {}).text,
            "pipelines read the message composed");

    checkMorse(tables, message, chunkSize);
    checkBinaire(tables, message, chunkSize);
    checkDecalage(tables, message, shiftText, chunkSize);
    checkInvers(tables, message, chunkSize);
    checkRenvers(message, chunkSize);
    checkCle(depart, arrivee);
    const std::string collapsed = collapseSeparators(message);
    require(!hasLongSeparator(collapsed), "collapse leaves no run of four");
    require(collapseSeparators(collapsed) == collapsed, "collapsing twice changes nothing");
    return 0;
}
