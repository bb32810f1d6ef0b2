#pragma once

// The grammar that every command's arguments follow, for the parsers of the commands.

#include "cli/arguments.h"
#include "cli/terminaltext.h" // quoted(), for the parsers' messages

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talvirance::cli {

// What one command accepts after its name: switches, at most one option with a value, and
// plain values (files, or the two sides of a key).
struct Grammar {
    std::string_view command;
    std::vector<std::pair<std::string_view, bool*>> switches;
    std::string_view valueOption = {};
    std::string* value = nullptr;
    std::vector<std::string>* values = nullptr;
    // How many plain values the command needs, and what it says when they are missing.
    std::size_t minValues = 0;
    std::size_t maxValues = 0;
    std::string_view missingValues = {};
    // Whether a plain value may begin with "-" ("cle A -3"); else it is an unknown option,
    // but for "-" alone.
    bool dashedValues = false;
};

// A grammar whose plain values are the files of the message.
Grammar readingFiles(std::string_view command, Files& files);

// Fills the targets of `grammar` from `args`. Gives the command to run instead (help,
// version) or a usage error when parsing must stop there, nothing when the command is
// complete.
std::optional<ParseResult> parseOptions(const Grammar& grammar,
                                        std::span<const std::string_view> args);

// Whether args[i] is `option` with its value in the next argument or after "=" ("--titre=X").
bool isValueOption(std::string_view arg, std::string_view option);
// The value of the option `option` that args[i] holds, or the next argument, which `i` then
// names; nothing when the value is missing.
std::optional<std::string_view> optionValue(std::string_view option,
                                            std::span<const std::string_view> args, std::size_t& i);

} // namespace talvirance::cli
