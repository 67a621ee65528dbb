// What logwer-check shows while a run goes: the findings as they come and a summary at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checking/run/log_folder_check.h"
#include "cli/console_output.h"

namespace logwer {

// Follows a run on standard output: one line per log with a finding, as
// "<file name>: <message> <record>", and a summary once the run is over. A record too long to
// hold shows its first bytes and an ellipsis; the report holds it whole.
class TConsoleReport : public TRunProgress {
 public:
  // fileNames is the list the run walks; it must outlive the report.
  TConsoleReport(TConsoleOutput& output, const std::vector<std::string>& fileNames)
      : output_(output), fileNames_(fileNames) {}

  void Position(std::size_t index) override;
  void Found(std::size_t index, std::string_view message, std::string_view line,
             bool lineCut) override;

  void WriteSummary();
  std::size_t LogsChecked() const { return logsChecked_; }
  std::size_t LogsWithFindings() const { return logsWithFindings_; }

 private:
  TConsoleOutput& output_;
  const std::vector<std::string>& fileNames_;
  std::size_t logsChecked_ = 0;
  std::size_t logsWithFindings_ = 0;
};

}  // namespace logwer
