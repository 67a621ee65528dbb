// The console's lines of a run, in UTF-8 made safe for a terminal.
#include "cli/console_report.h"

#include "checking/text/cp1250.h"
#include "cli/terminal_text.h"

namespace logwer {

void TConsoleReport::Position(std::size_t) {
  ++logsChecked_;
}

void TConsoleReport::Found(std::size_t index, std::string_view message, std::string_view line,
                           bool lineCut) {
  ++logsWithFindings_;
  output_.Write(TerminalFileName(fileNames_.at(index)) + ": " + TerminalTextFromCp1250(message) +
                " " + TerminalTextFromCp1250(line) + (lineCut ? "\xE2\x80\xA6\n" : "\n"));
}

void TConsoleReport::WriteSummary() {
  // The program's own texts are kept in Windows-1250, like the rule messages.
  output_.Write(cp1250::ToUtf8("Sprawdzone logi: " + std::to_string(logsChecked_) +
                               ", z b\xB3\xEA"
                               "dami: " +
                               std::to_string(logsWithFindings_) + ".") +
                "\n");
}

}  // namespace logwer
