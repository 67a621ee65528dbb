// The log lines the reports quote, read again once at the end, since a run keeps no line's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/logs/parsed_log.h"

namespace logwer {

// A log that is not what the run judged: it changed between its reading and its reading again.
class ELogChanged : public std::runtime_error {
 public:
  explicit ELogChanged(std::string path)
      : std::runtime_error(path + ": changed while the run read it"), path_(std::move(path)) {}
  const std::string& Path() const noexcept { return path_; }

 private:
  std::string path_;
};

// The lines of the logs that the reports quote: a contact taken out, and the other station's
// line beside it. A run keeps nothing of the lines it read (parsed_log.h), so the lines wanted
// are gathered first and then read again, each log once, as the whole-log reader read them, and
// to its end: a log whose bytes are no longer those it had (its fingerprint) is refused, so that
// a report never quotes a line other than the one judged.
class TQuotedLines {
 public:
  explicit TQuotedLines(std::size_t logs) : wanted_(logs), texts_(logs) {}

  // Asks for line of log (counted from 1), before Read.
  void Want(std::size_t log, std::uint32_t line) { wanted_[log].push_back({line, 0, 0}); }
  // Reads every log with a line wanted, on up to threads threads. Raises ELogReadError when a log
  // cannot be read any more, ELogChanged when it is not the log it was.
  void Read(const std::string& folder, const std::vector<TParsedLog>& logs, unsigned threads);
  // A line read, as the log holds it (Windows-1250); empty for one never wanted or no longer there.
  std::string_view Line(std::size_t log, std::uint32_t line) const;

 private:
  struct TLine {
    std::uint32_t Number = 0;
    std::uint32_t Start = 0;
    std::uint32_t Size = 0;
  };
  std::vector<std::vector<TLine>> wanted_;  // by log, sorted by number once read
  std::vector<std::string> texts_;          // by log, the lines read one after another
};

}  // namespace logwer
