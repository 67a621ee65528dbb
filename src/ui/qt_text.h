#pragma once

#include <QString>
#include <string>
#include <string_view>

// The program keeps its texts as bytes: Windows-1250 for the criteria and the settings file, the
// system's encoding for file names. The windows show them as Unicode.
namespace logwer {

QString FromCp1250(std::string_view text);
// A character the code page lacks becomes '?'.
std::string ToCp1250(const QString& text);

QString FromFileName(std::string_view name);

// An exception's message for a box: either file-system text in UTF-8 (a path) or the program's
// own Windows-1250 bytes. Text that is not valid UTF-8 cannot be the former.
QString MessageText(std::string_view message);

}  // namespace logwer
