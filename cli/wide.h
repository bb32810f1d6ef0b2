#pragma once

// Text between UTF-8 and the UTF-16 of the Windows API, for the Windows files of the tool
// and of its tests only.

#include <string>

namespace talvirance::cli::os {

std::wstring toWide(const std::string& utf8);
std::string toUtf8(const wchar_t* text); // `text` ends with a zero

} // namespace talvirance::cli::os
