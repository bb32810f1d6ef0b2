#pragma once

#include <string_view>

namespace talvirance::cli {

// The French usage printed by --help, and after a usage error.
std::string_view usageText();

} // namespace talvirance::cli
