#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "checking/byte_source.h"
#include "checking/utf16_decoder.h"

namespace logwer {

// Reads a log line by line, the way the run does. A line ends at CR LF, at a lone CR or at a lone
// LF; a Ctrl-Z byte ends the text wherever it stands; a last line without an end is read whole. A
// log that begins with a UTF-16 byte-order mark is read as its text in Windows-1250. One reader
// serves a whole run, one log after another, and keeps its buffers: memory grows only with the
// longest line.
class TLogLineReader {
 public:
  static constexpr std::size_t kChunkSize = 256 * 1024;

  TLogLineReader();

  // Starts on a new log; the source must stay alive while its lines are read.
  void Start(TByteSource& source);
  // The next line without its end; empty at the end of the text. The view is valid until the next
  // call on this reader.
  std::string_view ReadLine();
  // True when nothing is left to read: the text has ended or only a Ctrl-Z and what follows it
  // remain.
  bool AtEnd();

 private:
  // Reads the next chunk when the buffer is used up; false at the end of the text.
  bool Refill();
  std::size_t ReadChunk();
  // A line that ended in CR at the end of a chunk owns the LF that may begin the next one.
  void SkipLfAfterCr();

  std::unique_ptr<char[]> buffer_;
  TByteSource* source_ = nullptr;
  std::optional<TUtf16Decoder> utf16_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool firstChunk_ = true;
  bool ended_ = false;
  bool afterCr_ = false;
  std::string longLine_;  // a line that runs across chunks, gathered piece by piece
};

}  // namespace logwer
