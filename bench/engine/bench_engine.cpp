// Speed of the five streaming pipelines on French-like text and on the worst case for the
// separators, at 10 MB and 100 MB, and of the 100 MB text coded as ten messages, in MB of
// message per second; of the ranking of the keys of a short and a long message; and of the Morse
// and binary decoders, with the look given and chosen, in MB of code per second. bench/compare.sh
// checks from the pipelines' figures that the cost grows linearly.

#include "bench/engine/frenchtext.h"
#include "engine/coding/pipelines.h"
#include "engine/key/ranking.h"
#include "engine/reading/decoding.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace talvirance;

constexpr std::size_t kMegabyte = 1'000'000;

using Pipeline =
    std::function<std::optional<Refusal>(const CodeTables&, std::string_view, const Sink&)>;

const std::pair<const char*, Pipeline> kPipelines[] = {
    {"Morse",
     [](const CodeTables& t, std::string_view m, const Sink& s) {
         return ValiderMorse(t, m, {}, s);
     }},
    {"MorseTiTaBinaire",
     [](const CodeTables& t, std::string_view m, const Sink& s) {
         return ValiderMorse(t, m, {.OptTiTa = true, .OptAppBinaire = true}, s);
     }},
    {"Decalage",
     [](const CodeTables& t, std::string_view m, const Sink& s) {
         return ValiderDecalage(t, m, {.TxtDecal = "-4"}, s);
     }},
    {"DecalageNombres",
     [](const CodeTables& t, std::string_view m, const Sink& s) {
         return ValiderDecalage(t, m, {.TxtDecal = "-4", .OptConvNombres = true}, s);
     }},
    {"Invers",
     [](const CodeTables& t, std::string_view m, const Sink& s) {
         return ValiderInvers(t, m, {.OptInversChiffres = true}, s);
     }},
    {"Renvers",
     [](const CodeTables&, std::string_view m, const Sink& s) {
         return ValiderRenvers(m, s);
     }},
    {"Binaire",
     [](const CodeTables& t, std::string_view m, const Sink& s) {
         return ValiderBinaire(t, m, {}, s);
     }},
    {"BinaireZeroUnMorse",
     [](const CodeTables& t, std::string_view m, const Sink& s) {
         return ValiderBinaire(t, m, {.OptZeroUn = true, .OptAppMorse = true}, s);
     }},
};

const std::pair<const char*, std::string (*)(std::size_t, std::uint64_t)> kTexts[] = {
    {"francais", bench::makeFrenchText},
    {"pire", bench::makeWorstCase},
};

const std::size_t kSizes[] = {10 * kMegabyte, 100 * kMegabyte};

// Codes `message` cut into `pieces` messages of equal size, one after the other.
void runPipeline(benchmark::State& state, const Pipeline& pipeline, const std::string& message,
                 std::size_t pieces) {
    static const CodeTables tables = CodeTables::built();
    std::size_t written = 0;
    const Sink sink = [&written](std::string_view piece) {
        written += piece.size();
    };
    const std::size_t pieceSize = message.size() / pieces;
    for (auto _ : state) {
        written = 0;
        for (std::size_t start = 0; start + pieceSize <= message.size(); start += pieceSize)
            if (pipeline(tables, std::string_view(message).substr(start, pieceSize), sink)) {
                state.SkipWithError("refused");
                return;
            }
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
    state.counters["sortie/entree"] =
        static_cast<double>(written) / static_cast<double>(message.size());
}

// The 26 keys of `message` coded with the shift 7 ranked, as trouver-cle and the key dialog do.
void rankKeys(benchmark::State& state, const std::string& message, bool nombres) {
    static const CodeTables tables = CodeTables::built();
    const std::string coded =
        ValiderDecalage(tables, message, {.TxtDecal = "7", .OptConvNombres = nombres}).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(RankShifts(tables, coded, nombres));
}

// A decoder of `code`, a Morse or binary code of the French text.
using Decoder = std::size_t (*)(const CodeTables&, std::string_view);

const std::pair<const char*, Decoder> kDecoders[] = {
    {"DecodeMorse",
     [](const CodeTables& t, std::string_view c) {
         return DecodeMorse(t, c, {}).text.size();
     }},
    {"DecodeMorseAuto",
     [](const CodeTables& t, std::string_view c) {
         return DecodeMorseAuto(t, c).decoded.text.size();
     }},
    {"DecodeBinaire",
     [](const CodeTables& t, std::string_view c) {
         return DecodeBinaire(t, c, {}).text.size();
     }},
    {"DecodeBinaireAuto",
     [](const CodeTables& t, std::string_view c) {
         return DecodeBinaireAuto(t, c).decoded.text.size();
     }},
};

void runDecoder(benchmark::State& state, Decoder decoder, const std::string& code) {
    static const CodeTables tables = CodeTables::built();
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder(tables, code));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}

} // namespace

int main(int argc, char** argv) {
    // Built once, before any timing, and kept for the whole run.
    std::map<std::pair<std::string, std::size_t>, std::string> messages;
    for (const auto& [textName, make] : kTexts)
        for (const std::size_t size : kSizes)
            messages[{textName, size}] = make(size, 1);

    for (const auto& [pipelineName, pipeline] : kPipelines)
        for (const auto& [textName, make] : kTexts) {
            const std::string prefix = std::string(pipelineName) + "/" + textName + "/";
            for (const std::size_t size : kSizes)
                benchmark::RegisterBenchmark(
                    (prefix + std::to_string(size / kMegabyte) + "MB").c_str(), runPipeline,
                    pipeline, std::cref(messages.at({textName, size})), 1)
                    ->Unit(benchmark::kMillisecond);
            // The largest text as ten messages: the same bytes, the same memory touched, so
            // that against the whole text only the growth of the work tells.
            const std::size_t largest = kSizes[std::size(kSizes) - 1];
            benchmark::RegisterBenchmark(
                (prefix + "10x" + std::to_string(largest / 10 / kMegabyte) + "MB").c_str(),
                runPipeline, pipeline, std::cref(messages.at({textName, largest})), 10)
                ->Unit(benchmark::kMillisecond);
        }
    // A short message, and a long one of which the ranking reads the first kRankedBytes.
    const std::string shortMessage =
        "Rendez-vous demain à midi près du grand chêne, venez nombreux.";
    const std::string longMessage = bench::makeFrenchText(kMegabyte);
    for (const bool nombres : {false, true}) {
        const std::string suffix = nombres ? "/nombres" : "";
        benchmark::RegisterBenchmark(("RankShifts/court" + suffix).c_str(), rankKeys, shortMessage,
                                     nombres)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("RankShifts/1MB" + suffix).c_str(), rankKeys, longMessage,
                                     nombres)
            ->Unit(benchmark::kMicrosecond);
    }
    // The codes of the smaller French text: some 25 MB of Morse and 34 MB of binary.
    const CodeTables tables = CodeTables::built();
    const std::string& french = messages.at({"francais", kSizes[0]});
    const std::string morse = ValiderMorse(tables, french, {}).text;
    const std::string binary = ValiderBinaire(tables, french, {}).text;
    for (const auto& [decoderName, decoder] : kDecoders) {
        const bool isMorse = std::string_view(decoderName).starts_with("DecodeMorse");
        benchmark::RegisterBenchmark(
            (std::string(decoderName) + "/francais/" + std::to_string(kSizes[0] / kMegabyte) + "MB")
                .c_str(),
            runDecoder, decoder, std::cref(isMorse ? morse : binary))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
