// The report's buffer: flushed when it is full and at the close, and written out, as far as the
// system lets it, when a run ends by an error.
#include "checking/run/report_writer.h"

#include <utility>

namespace logwer {

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}  // namespace

TReportWriter::TReportWriter(TRawFile file) : file_(std::move(file)) {
  pending_.reserve(kFlushSize);
}

TReportWriter::~TReportWriter() {
  if (closed_) {
    return;
  }
  try {
    Flush();
  } catch (...) {
    // Nothing more can be saved; the file itself is closed by its own destructor.
  }
}

void TReportWriter::WriteLine(std::string_view bytes) {
  Write(bytes);
  Write("\r\n");
}

void TReportWriter::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kFlushSize) {
    Flush();
  }
}

void TReportWriter::Flush() {
  // What could not be written is dropped, so that a failed write is never tried twice.
  std::string bytes;
  bytes.swap(pending_);
  file_.Write(bytes);
  bytes.clear();
  pending_.swap(bytes);
}

void TReportWriter::Close() {
  closed_ = true;
  Flush();
  file_.Close();
}

}  // namespace logwer
