// make_text: writes a deterministic test text on standard output, for bench/compare.sh.
//   make_text TAILLE [--pire] [--graine N]
// TAILLE in bytes; --pire gives the worst case for the separators instead of French prose.

#include "bench/engine/frenchtext.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool readNumber(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

int usage() {
    std::fputs("Usage : make_text TAILLE [--pire] [--graine N]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t size = 0;
    std::uint64_t seed = 1;
    bool worst = false;
    if (argc < 2 || !readNumber(argv[1], size))
        return usage();
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--pire")
            worst = true;
        else if (arg == "--graine" && i + 1 < argc && readNumber(argv[i + 1], seed))
            ++i;
        else
            return usage();
    }
    const std::string text = worst ? talvirance::bench::makeWorstCase(size, seed)
                                   : talvirance::bench::makeFrenchText(size, seed);
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
