#pragma once

#include <string>

namespace talvirance::cli {

// What an errno value means, in French whatever the machine's locale for every failure that
// reading, writing and creating files and streams can meet (no room, broken pipe, permission,
// no such file, a directory, a closed stream, ...), in the system's own words for the others.
std::string errorText(int error);

} // namespace talvirance::cli
