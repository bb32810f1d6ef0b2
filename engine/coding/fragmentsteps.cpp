/*
 * Decides whether the fast steps can be used and lays out the byte tables they read; when make()
 * returns nothing, the entry table writes by its ordinary steps instead.
 */
#include "engine/coding/fragmentsteps.h"

#include <cstdlib>

namespace talvirance {

#if defined(TALVIRANCE_FRAGMENT_STEPS)

namespace {

bool cappedBelowAvx512() {
    const char* const cap = std::getenv("TALVIRANCE_VECTORS");
    // An unset variable gives null, which must not reach the string_view.
    return cap != nullptr && std::string_view(cap) == "avx2";
}

} // namespace

std::optional<FragmentSteps> FragmentSteps::make(const std::array<std::string_view, 128>& ascii,
                                                 const std::array<std::string_view, 64>& letters) {
    __builtin_cpu_init(); // in case a table is built before the program's constructors ran
    if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw") ||
        !__builtin_cpu_supports("avx512vl") || !__builtin_cpu_supports("avx512vbmi") ||
        !__builtin_cpu_supports("avx512vbmi2") || !__builtin_cpu_supports("bmi2") ||
        cappedBelowAvx512())
        return std::nullopt;
    FragmentSteps steps;
    const auto store = [](std::string_view entry, auto& bytes, std::size_t at) {
        // write() drops zero bytes as free places, so an entry holding one would lose it.
        if (entry.size() > kEntryBytes || entry.find('\0') != std::string_view::npos)
            return false;
        // Spread by position: a three-byte entry of code 65 fills index 65 of tables 0, 1 and 2; a
        // shorter one leaves zeros in the rest.
        for (std::size_t i = 0; i < entry.size(); ++i)
            bytes[i][at] = static_cast<unsigned char>(entry[i]);
        return true;
    };
    for (std::size_t code = 0; code < ascii.size(); ++code)
        if (!store(ascii[code], steps.ascii_, code))
            return std::nullopt;
    // The index is the second byte less 0x80: É, C3 89, is at 9.
    for (std::size_t second = 0; second < letters.size(); ++second)
        if (!store(letters[second], steps.letters_, second))
            return std::nullopt;
    return steps;
}

#endif

} // namespace talvirance
