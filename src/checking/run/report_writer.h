// _logwer.txt as the run writes it: lines gathered in memory and written in large pieces, so that
// a folder full of findings costs few system calls.
#pragma once

#include <string>
#include <string_view>

#include "checking/system/raw_file.h"

namespace logwer {

// The report's lines, each followed by CR LF, gathered in memory and written in large pieces.
class TReportWriter {
 public:
  explicit TReportWriter(TRawFile file);
  TReportWriter(const TReportWriter&) = delete;
  TReportWriter& operator=(const TReportWriter&) = delete;
  // A report that was not closed (a run ended by an error) still gets every line written to it
  // so far, as far as the system lets it; the error that ended the run is the one reported.
  ~TReportWriter();

  void WriteLine(std::string_view bytes);
  // Writes bytes without a line end: a line given in pieces, ended by WriteLine.
  void Write(std::string_view bytes);
  // Writes what is gathered and closes the file; raises when either fails.
  void Close();

 private:
  void Flush();

  TRawFile file_;
  std::string pending_;
  bool closed_ = false;
};

}  // namespace logwer
