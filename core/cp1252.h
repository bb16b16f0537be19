#pragma once
// Conversion between UTF-8 (the window system's text) and code page 1252 (the
// program's text). All text crosses into the core through Utf8ToCp1252.

#include <string>
#include <string_view>

namespace zentora {

std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace zentora
