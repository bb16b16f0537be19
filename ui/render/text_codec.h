#pragma once
// The one place where text crosses between Qt (UTF-16) and the core (code
// page 1252 bytes).

#include <QString>

#include <string>
#include <string_view>

namespace zentora {

std::string toCp1252(const QString& text);
QString fromCp1252(std::string_view text);

}  // namespace zentora
