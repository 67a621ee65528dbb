// A quoted line found among those read again.
#include "scoring/outputs/quoted_lines.h"

#include <algorithm>

#include "checking/reading/log_line_reader.h"
#include "checking/system/file_path.h"
#include "checking/system/log_file_open.h"
#include "scoring/logs/log_fingerprint.h"
#include "scoring/logs/log_folder_read.h"
#include "scoring/logs/whole_log_reader.h"
#include "scoring/outputs/parallel_file_work.h"

namespace logwer {

void TQuotedLines::Read(const std::string& folder, const std::vector<TParsedLog>& logs,
                        unsigned threads) {
  std::vector<std::size_t> toRead;
  for (std::size_t log = 0; log < logs.size(); ++log) {
    std::vector<TLine>& lines = wanted_[log];
    std::sort(lines.begin(), lines.end(),
              [](const TLine& a, const TLine& b) { return a.Number < b.Number; });
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const TLine& a, const TLine& b) { return a.Number == b.Number; }),
                lines.end());
    if (!lines.empty()) {
      toRead.push_back(log);
    }
  }
  std::vector<TLogLineReader> readers;
  for (unsigned t = 0; t < std::max(1u, threads); ++t) {
    readers.emplace_back(TWholeLogReader::kMaxLineLength, TLogLineReader::TCtrlZ::kReadOn);
  }
  ParallelFileWork(toRead.size(), threads, [&](unsigned worker, std::size_t item) {
    const std::size_t log = toRead[item];
    const std::string path = JoinPath(folder, logs[log].FileName);
    try {
      TLogFile file = OpenLogForReading(path);
      TFingerprintedSource fingerprinted(file);
      TLogLineReader& reader = readers[worker];
      reader.Start(fingerprinted);
      std::vector<TLine>& lines = wanted_[log];
      std::string& text = texts_[log];
      text.clear();  // of a try that found no descriptor left
      std::uint32_t number = 0;
      for (TLine& wanted : lines) {
        while (number < wanted.Number && !reader.AtEnd()) {
          const std::string_view line = reader.ReadLine();
          if (++number == wanted.Number) {
            wanted.Start = static_cast<std::uint32_t>(text.size());
            wanted.Size = static_cast<std::uint32_t>(line.size());
            text.append(line);
          }
        }
      }
      fingerprinted.ReadToEnd();
      file.Close();
      if (!(fingerprinted.Fingerprint() == logs[log].Fingerprint)) {
        throw ELogChanged(path);
      }
    } catch (const EInOutError& error) {
      throw ELogReadError(path, error);
    }
  });
}

std::string_view TQuotedLines::Line(std::size_t log, std::uint32_t line) const {
  const std::vector<TLine>& lines = wanted_[log];
  const auto at = std::lower_bound(lines.begin(), lines.end(), line,
                                   [](const TLine& a, std::uint32_t n) { return a.Number < n; });
  if (at == lines.end() || at->Number != line) {
    return {};
  }
  return std::string_view(texts_[log]).substr(at->Start, at->Size);
}

}  // namespace logwer
