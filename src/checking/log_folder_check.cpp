#include "checking/log_folder_check.h"

#include "checking/byte_text.h"
#include "checking/file_path.h"
#include "checking/log_file_open.h"
#include "checking/log_line_reader.h"
#include "checking/qso_fields.h"
#include "checking/raw_file.h"
#include "checking/record_rules.h"
#include "checking/report_file_create.h"
#include "checking/report_writer.h"

namespace logwer {

namespace {

// An entry is a log when its name, lower-cased, holds ".cbr" or ".log" anywhere.
bool IsLogEntry(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    c = AsciiLower(c);
  }
  return lower.find(".cbr") != std::string::npos || lower.find(".log") != std::string::npos;
}

// Reads the log up to its first bad record and reports that record.
void CheckLog(TLogLineReader& reader, const TRecordChecker& checker, TReportWriter& report,
              TRunProgress& progress, std::size_t index) {
  // A line is read before the end is tested, so even an empty log yields one (empty) line.
  do {
    const std::string_view line = reader.ReadLine();
    if (!IsQsoRecord(line)) {
      continue;
    }
    if (const TRecordFailure failure = checker.Check(line)) {
      report.WriteLine(*failure);
      report.WriteLine(line);
      report.WriteLine("");
      progress.Found(index, *failure, line);
      return;
    }
  } while (!reader.AtEnd());
}

}  // namespace

void CheckLogFolder(const std::string& folder, const std::vector<std::string>& fileNames,
                    const TCheckCriteria& criteria, TRunProgress& progress) {
  TReportWriter report(CreateReportFile(JoinPath(folder, kReportFileName)));
  const TRecordChecker checker(criteria);
  TLogLineReader reader;
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    if (!IsLogEntry(fileNames[i])) {
      continue;
    }
    progress.Position(i);
    TRawFile log = OpenLogForReading(JoinPath(folder, fileNames[i]));
    reader.Start(log);
    CheckLog(reader, checker, report, progress, i);
    log.Close();
  }
  report.Close();
}

}  // namespace logwer
