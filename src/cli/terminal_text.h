// What the checker prints comes from the logs and the folder, that is from outside: a control
// character in it could move the cursor, retitle the window or split one finding into two lines.
// Each such byte (0 to 31 but the tab, and 127) is shown as U+FFFD; the report keeps the bytes.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// A Windows-1250 text (a rule message, a record line) as UTF-8 for the terminal.
std::string TerminalTextFromCp1250(std::string_view cp1250Text);
// A file name, whose bytes are the file system's own; even a tab would split its line here.
std::string TerminalFileName(std::string_view name);

}  // namespace logwer
