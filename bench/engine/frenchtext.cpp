/*
 * Builds reproducible pseudo-random text of an exact byte length. A generator seeded by the caller
 * is passed by reference through every helper, and sentences or punctuation runs are appended
 * until the text is long enough, then the surplus is cut. Each draw advances that one generator,
 * so adding, removing or reordering a draw changes the text that follows for the same seed.
 */
#include "bench/engine/frenchtext.h"

#include "engine/text/utf8sequence.h"

#include <array>
#include <random>
#include <string_view>

namespace talvirance::bench {
namespace {

// clang-format off
constexpr std::array<std::string_view, 64> kWords = {
    "le", "la", "les", "un", "une", "des", "et", "à", "de", "du", "au", "en", "sur", "sous",
    "avec", "pour", "où", "très", "déjà", "après", "bientôt", "voilà", "ça", "est", "était",
    "sera", "avons", "marché", "trouvé", "chanté", "scout", "scouts", "été", "école", "forêt",
    "rivière", "tente", "camp", "feu", "chef", "patrouille", "message", "codé", "nuit",
    "étoile", "carte", "boussole", "sentier", "départ", "arrivée", "garçon", "fille", "troupe",
    "jeu", "piste", "trésor", "château", "île", "lac", "première", "veillée", "cœur",
    "Hélène", "François",
};
constexpr std::array<std::string_view, 6> kElisions = {"l'", "d'", "qu'", "j'", "n'", "s'"};
// The full stop is listed three times so that it is drawn three times in eight.
constexpr std::array<std::string_view, 8> kSentenceEnds = {
    ".", ".", ".", " !", " ?", "...", " :", " ;",
};
constexpr std::array<std::string_view, 12> kPunctuationRun = {
    " ", " ", ".", "!", "?", ";", ":", ",", "'", "\\", "\r\n", "\n",
};
// clang-format on

template <std::size_t N>
std::string_view pick(std::mt19937_64& random, const std::array<std::string_view, N>& items) {
    // Plain modulo rather than a distribution: distributions differ between libraries.
    return items[random() % N];
}

bool chance(std::mt19937_64& random, unsigned percent) {
    return random() % 100 < percent;
}

// Cuts `text` to exactly `size` bytes without leaving half a character at the end.
std::string cutTo(std::string text, std::size_t size) {
    // The text must already hold at least `size` bytes, otherwise this would pad it with NUL
    // bytes.
    text.resize(size);
    std::size_t end = size;
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(text[end - 1])))
        --end;
    // A multi-byte character at the end is dropped even when it is whole; after an ASCII byte
    // nothing is. If the cut leaves only the first byte of "é", `end` becomes size - 1 and one
    // space fills the gap.
    if (end > 0 && static_cast<unsigned char>(text[end - 1]) >= kTwoByteLead)
        --end;
    else
        end = size;
    text.replace(end, size - end, size - end, ' ');
    return text;
}

void appendSentence(std::mt19937_64& random, std::string& text) {
    // Gives 4 to 15 words.
    const std::size_t words = 4 + random() % 12;
    for (std::size_t i = 0; i < words; ++i) {
        if (i > 0)
            text += chance(random, 8) ? ", " : " ";
        if (chance(random, 10))
            text += pick(random, kElisions);
        std::string_view word = pick(random, kWords);
        // Only an ASCII first letter is capitalised: "été" starts with a lead byte outside a to z
        // and stays as it is.
        if (i == 0 && word.front() >= 'a' && word.front() <= 'z') {
            text += static_cast<char>(word.front() - 'a' + 'A');
            word.remove_prefix(1);
        }
        text += word;
    }
    text += pick(random, kSentenceEnds);
    text += chance(random, 20) ? "\r\n" : " ";
}

void appendPunctuationRun(std::mt19937_64& random, std::string& text) {
    // Gives 100 to 5099 pieces before the word that ends the run.
    const std::size_t length = 100 + random() % 5000;
    for (std::size_t i = 0; i < length; ++i)
        text += pick(random, kPunctuationRun);
    text += pick(random, kWords);
}

template <typename Append>
std::string generate(std::size_t size, std::uint64_t seed, Append append) {
    std::mt19937_64 random(seed);
    std::string text;
    text.reserve(size + 8192);
    while (text.size() < size)
        append(random, text);
    return cutTo(std::move(text), size);
}

} // namespace

std::string makeFrenchText(std::size_t size, std::uint64_t seed) {
    return generate(size, seed, appendSentence);
}

std::string makeWorstCase(std::size_t size, std::uint64_t seed) {
    return generate(size, seed, appendPunctuationRun);
}

} // namespace talvirance::bench
