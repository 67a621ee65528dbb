// The windows' logic speaks UTF-8 and keeps the program's own texts in Windows-1250; Qt speaks
// Unicode.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace logwer {

QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);
QString FromCp1250(std::string_view text);

}  // namespace logwer
