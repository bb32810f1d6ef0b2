// Speed of the sound: an hour of Morse written as a WAV file at 22050 Hz, and a recording of
// ten minutes read back. Each also reports the most memory it held at once ("pic_ko"), which
// must not grow with the length (compare the lengths).

#include "bench/engine/frenchtext.h"
#include "engine/coding/pipelines.h"
#include "engine/sound/generator.h"
#include "engine/sound/listening.h"
#include "engine/sound/wav.h"
#include "tests/support/recording.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* allocate(std::size_t size) {
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const std::size_t live = liveBytes += size;
    std::size_t peak = peakBytes;
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* pointer) {
    if (!pointer)
        return;
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    liveBytes -= *static_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* pointer) noexcept {
    release(pointer);
}
void operator delete[](void* pointer) noexcept {
    release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    release(pointer);
}

namespace {

using namespace talvirance;

constexpr int kWordsPerMinute = 20;

// A French text of about `minutes` of Morse at kWordsPerMinute, its words being a little
// longer than PARIS.
std::string textOfMinutes(int minutes) {
    return bench::makeFrenchText(static_cast<std::size_t>(minutes) * kWordsPerMinute * 7);
}

// Peak of the memory held during the run, above what was held before it, in kilobytes.
class PeakMemory {
public:
    PeakMemory()
        : before_(liveBytes) {
        peakBytes = before_;
    }
    double kilobytes() const { return static_cast<double>(peakBytes - before_) / 1024; }

private:
    std::size_t before_;
};

void BM_GenerateWav(benchmark::State& state) {
    const CodeTables tables = CodeTables::built();
    const int minutes = static_cast<int>(state.range(0));
    const std::string code = ValiderMorse(tables, textOfMinutes(minutes), {}).text;
    const Rhythm rhythm = rhythmOf(tables, code, {});
    ToneGenerator generator(rhythm, cadenceOf(kWordsPerMinute), {});
    std::size_t bytes = 0;
    double peak = 0;
    for (auto _ : state) {
        const PeakMemory memory;
        writeWav(generator, [&](std::string_view piece) { bytes += piece.size(); });
        peak = memory.kilobytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["minutes_de_son"] =
        static_cast<double>(generator.totalSamples()) / generator.sampleRate() / 60;
    state.counters["pic_ko"] = peak;
}
BENCHMARK(BM_GenerateWav)->Arg(6)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_Ecouter(benchmark::State& state) {
    const CodeTables tables = CodeTables::built();
    const int minutes = static_cast<int>(state.range(0));
    const std::string path = "/tmp/talvirance_bench_ecoute_" + std::to_string(minutes) + ".wav";
    {
        std::ofstream(path, std::ios::binary) << testing::recording(
            tables, textOfMinutes(minutes), {.wordsPerMinute = kWordsPerMinute, .snrDb = 10});
    }
    std::ifstream in(path, std::ios::binary);
    double peak = 0;
    for (auto _ : state) {
        in.clear();
        const PeakMemory memory;
        const EcouteResult result = Ecouter(tables, in);
        peak = memory.kilobytes();
        if (!result.ecoute)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
    in.clear();
    in.seekg(0);
    WavReader reader(in);
    state.counters["minutes_de_son"] =
        static_cast<double>(reader.format().frames) / reader.format().sampleRate / 60;
    state.counters["pic_ko"] = peak;
    std::remove(path.c_str());
}
BENCHMARK(BM_Ecouter)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
