#pragma once

#include <string>

namespace talvirance::cli {

// What an errno value means, in French whatever the machine's locale for the common failures
// of reading and writing (no room, broken pipe, permission, no such file, a directory, an
// input-output error), in the system's own words for the others.
std::string errorText(int error);

} // namespace talvirance::cli
