// Feeds arbitrary bytes through every pipeline and conversion of the engine and aborts when its
// result differs from the codes written out in fuzz_model.h, or an invariant that must hold for
// every message breaks.
//
// Input: one byte choosing the code (its value modulo 5) and its two options (the next bits),
// one byte of chunk size, then three texts each preceded by its length byte (taken modulo 32):
// the shift box, the start and the arrival of a key; the rest of the input is the message.

#include "engine/coding/cuts.h"
#include "engine/coding/pipelines.h"
#include "engine/coding/reversedalphabet.h"
#include "engine/coding/reversedtext.h"
#include "engine/coding/separators.h"
#include "engine/key/scoutkey.h"
#include "engine/report/lossreport.h"
#include "engine/text/compose.h"
#include "engine/text/graphemes.h"
#include "engine/text/number.h"
#include "engine/text/utf8.h"
#include "tests/fuzz/fuzz_model.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

using namespace talvirance;
using talvirance::fuzz::Input;
using talvirance::fuzz::require;
using talvirance::fuzz::requireReport;

namespace {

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

// Every place where lastCodingCut or firstCodingCut cuts `message` or one of its ends within
// its first 256 bytes (each cut costs two codings of the message): coding the two pieces with
// `code` gives `whole`, the second piece first when `reversed`.
template <class Code>
void requireCutsCodeAsWhole(const Code& code, std::string_view message, const PipelineResult& whole,
                            bool reversed = false) {
    if (whole.refused())
        return;
    std::set<std::size_t> cuts;
    for (std::size_t end = 0; end <= std::min<std::size_t>(message.size(), 256); ++end) {
        cuts.insert(lastCodingCut(message.substr(0, end)));
        if (end < message.size())
            if (const std::size_t cut = firstCodingCut(message.substr(end)); cut != 0)
                cuts.insert(end + cut);
    }
    cuts.erase(0);
    for (const std::size_t cut : cuts) {
        const std::string first = code(message.substr(0, cut)).text;
        const std::string second = code(message.substr(cut)).text;
        require((reversed ? second + first : first + second) == whole.text,
                "the pieces of a message cut where the cuts say code as the whole");
    }
}

// `code` with its dots and dashes (or zeros and ones) written as `first` and `second`.
std::string restyled(std::string_view code, char dot, char dash, char first, char second) {
    std::string out(code);
    for (char& c : out)
        c = c == dot ? first : c == dash ? second : c;
    return out;
}

void checkMorse(const CodeTables& t, std::string_view message, const MorseOptions& options,
                std::size_t chunkSize) {
    const PipelineResult whole = ValiderMorse(t, message, options);
    require(!whole.refused(), "Morse never refuses");
    // The ti and the ta of each look: . -, - ., 0 1, 1 0.
    const char ti =
        options.OptAppBinaire ? (options.OptTiTa ? '1' : '0') : (options.OptTiTa ? '-' : '.');
    const char ta =
        options.OptAppBinaire ? (options.OptTiTa ? '0' : '1') : (options.OptTiTa ? '.' : '-');
    require(whole.text ==
                restyled(model::twoSignCode(message, model::TwoSignCode::Morse), '.', '-', ti, ta),
            "Morse code of every character");
    requireStreams(
        [&](const Sink& s, std::size_t n) { return ValiderMorse(t, message, options, s, n); },
        whole, chunkSize);
}

void checkBinaire(const CodeTables& t, std::string_view message, const BinaireOptions& options,
                  std::size_t chunkSize) {
    const PipelineResult whole = ValiderBinaire(t, message, options);
    require(whole.refused() == (message.find_first_of("0123456789") != message.npos),
            "binary refuses exactly the digits");
    if (!whole.refused()) {
        // The zero and the one of each look: 0 1, 1 0, . -, - .
        const char zero =
            options.OptAppMorse ? (options.OptZeroUn ? '-' : '.') : (options.OptZeroUn ? '1' : '0');
        const char one =
            options.OptAppMorse ? (options.OptZeroUn ? '.' : '-') : (options.OptZeroUn ? '0' : '1');
        require(whole.text == restyled(model::twoSignCode(message, model::TwoSignCode::Binary), '0',
                                       '1', zero, one),
                "binary code of every character");
    }
    requireStreams(
        [&](const Sink& s, std::size_t n) { return ValiderBinaire(t, message, options, s, n); },
        whole, chunkSize);
}

void checkDecalage(const CodeTables& t, std::string_view message, std::string_view shiftText,
                   bool nombres, std::size_t chunkSize) {
    const auto shift = roundedNumber(shiftText, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    const DecalageOptions options{std::string(shiftText), nombres};
    const PipelineResult whole = ValiderDecalage(t, message, options);
    require(whole.refused() == !shift.has_value(), "shift refused exactly when unreadable");
    if (shift) {
        require(whole.text == model::shiftCode(message, *shift, nombres),
                nombres ? "numbers code of every character" : "shift of every letter");
        requireReport(message, reportLosses(t, options, message),
                      nombres ? model::ReportedCode::Numbers : model::ReportedCode::FoldOnly,
                      *shift);
    }
    requireStreams(
        [&](const Sink& s, std::size_t n) { return ValiderDecalage(t, message, options, s, n); },
        whole, chunkSize);
}

void checkInvers(const CodeTables& t, std::string_view message, bool chiffres,
                 std::size_t chunkSize) {
    const std::string folded = model::shiftCode(message, 0, false);
    const InversOptions options{chiffres};
    const PipelineResult whole = ValiderInvers(t, message, options);
    require(whole.text == ConvertInvers(t, message, chiffres), "reversed alphabet pipeline");
    require(ConvertInvers(t, whole.text, chiffres) == folded,
            "reversed alphabet twice gives the folded text");
    requireReport(message, reportLosses(t, options, message), model::ReportedCode::FoldOnly);
    requireStreams(
        [&](const Sink& s, std::size_t n) { return ValiderInvers(t, message, options, s, n); },
        whole, chunkSize);
}

void checkRenvers(std::string_view message, std::size_t chunkSize) {
    const PipelineResult whole = ValiderRenvers(message);
    require(whole.text == ConvertRenvers(message), "reversed text pipeline");
    require(whole.text.size() == message.size(), "reversed text keeps the length");
    // The steps that reverse runs of the code page write what the cluster walk alone writes.
    std::string byClusters;
    ClustersBackward clusters(message);
    for (std::size_t end = message.size(); end > 0;) {
        const std::size_t start = clusters.startBefore(end);
        byClusters.append(message.substr(start, end - start));
        end = start;
    }
    require(ConvertRenvers(message) == byClusters, "reversed text is its clusters, last first");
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
    const auto numberOf = [](std::string_view text) {
        return roundedNumber(text, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max());
    };
    const auto start = model::keySide(depart, isNumber(depart), numberOf(depart));
    const auto arrival = model::keySide(arrivee, isNumber(arrivee), numberOf(arrivee));
    for (const Direction direction : {Direction::Codage, Direction::Decodage}) {
        const DeterminerDecalResult key = DeterminerDecal(depart, arrivee, direction);
        if (!start || !arrival) {
            require(!key.settings && key.error == (start ? "Valeur d'arrivée incorrecte"
                                                         : "Valeur de départ incorrecte"),
                    "key error, the start examined first");
            continue;
        }
        const int shift = direction == Direction::Codage ? *arrival - *start : *start - *arrival;
        require(key.settings && key.settings->decalage == std::to_string(shift) &&
                    key.settings->nombres == isNumber(arrivee),
                "key shift from the ranks of its letters and its numbers");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CodeTables tables = CodeTables::built();
    Input input(data, size);
    // One code and one set of its options per input: building a conversion's entries is what
    // an input costs, so trying them all on each would only slow the search.
    const std::uint8_t choice = input.byte();
    const bool first = (choice / 5) & 1;
    const bool second = (choice / 10) & 1;
    const std::size_t chunkSize = 1 + input.byte() % 64;
    const std::string_view shiftText = input.text();
    const std::string_view depart = input.text();
    const std::string_view arrivee = input.text();
    const std::string_view raw = input.rest();

    checkCle(depart, arrivee);
    // Random text seldom starts with a letter: one start key of each letter as well.
    checkCle(std::string(1, static_cast<char>('A' + choice % 26)), arrivee);
    const std::string collapsed = collapseSeparators(raw);
    require(collapsed == model::collapsed(raw), "collapse cuts every run of four to three");

    // Every pipeline composes its message first; the checks below take it composed.
    std::string storage;
    const std::string_view message = composeAccents(raw, storage);
    std::string again;
    require(composeAccents(message, again) == message, "composing twice changes nothing");
    // Also where the message may be cut: before composing, as the tool cuts it.
    const auto composedFirst = [&](const auto& code, bool reversed = false) {
        const PipelineResult whole = code(raw);
        require(whole.text == code(message).text, "pipelines read the message composed");
        requireCutsCodeAsWhole(code, raw, whole, reversed);
    };
    switch (choice % 5) {
    case 0: {
        const MorseOptions options{first, second};
        composedFirst([&](std::string_view m) { return ValiderMorse(tables, m, options); });
        checkMorse(tables, message, options, chunkSize);
        requireReport(raw, reportLosses(tables, options, raw), model::ReportedCode::TwoSign);
        break;
    }
    case 1:
        composedFirst([&](std::string_view m) {
            return ValiderDecalage(tables, m, {std::string(shiftText), first});
        });
        checkDecalage(tables, message, shiftText, first, chunkSize);
        break;
    case 2:
        composedFirst([&](std::string_view m) { return ValiderInvers(tables, m, {first}); });
        checkInvers(tables, message, first, chunkSize);
        break;
    case 3:
        composedFirst([&](std::string_view m) { return ValiderRenvers(m); }, true);
        checkRenvers(message, chunkSize);
        break;
    default: {
        const BinaireOptions options{first, second};
        composedFirst([&](std::string_view m) { return ValiderBinaire(tables, m, options); });
        checkBinaire(tables, message, options, chunkSize);
        if (const LossReport report = reportLosses(tables, options, raw); !report.refusal)
            requireReport(raw, report, model::ReportedCode::TwoSign);
        break;
    }
    }
    return 0;
}
