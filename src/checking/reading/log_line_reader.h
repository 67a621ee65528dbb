// A log's lines as every run reads them: the line ends of any system, a Ctrl-Z that ends the text,
// UTF-16 logs turned into Windows-1250, and memory bounded however long a line runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "checking/system/byte_source.h"
#include "checking/text/utf16_decoder.h"

namespace logwer {

// Reads a log line by line, the way the run does. A line ends at CR LF, at a lone CR or at a lone
// LF; a Ctrl-Z byte ends the text wherever it stands; a last line without an end is read to its
// end. A log that begins with a UTF-16 byte-order mark is read as its text in Windows-1250.
//
// Memory stays within the chunk and the line bound, whatever the lines: a line longer than the
// bound is handed out cut to its first bytes, and what follows of it can be had piece by piece,
// skipped, or read again from its start. One reader serves a whole run, one log after another.
class TLogLineReader {
 public:
  static constexpr std::size_t kChunkSize = 256 * 1024;
  // Far longer than any line a log holds (a contact record has some 80 bytes).
  static constexpr std::size_t kDefaultLineBound = 64 * 1024;

  explicit TLogLineReader(std::size_t lineBound = kDefaultLineBound);

  // Starts on a new log; the source must stay alive while its lines are read.
  void Start(TByteSource& source);
  // The next line without its end; empty at the end of the text. A line longer than the bound
  // comes cut to its first lineBound bytes, and LineCut() tells so; what ReadMore did not take of
  // it is skipped. The view is valid until the next call on this reader.
  std::string_view ReadLine();
  // Whether the line ReadLine last handed out went on beyond what it handed out.
  bool LineCut() const { return cut_; }
  // The rest of a cut line, one piece after another (each valid until the next call); empty once
  // the line has ended, and at once after a line handed out whole.
  std::string_view ReadMore();
  // True when nothing is left to read: the text has ended or only a Ctrl-Z and what follows it
  // remain.
  bool AtEnd();
  // Goes back to the start of the line ReadLine last handed out, which ReadLine then hands out
  // again: the source is read again from there (a UTF-16 one from its start).
  void ReturnToLine();

 private:
  // Reads the next chunk when the buffer is used up; false at the end of the text.
  bool Refill();
  std::size_t ReadChunk();
  // A line that ended in CR at the end of a chunk owns the LF that may begin the next one.
  void SkipLfAfterCr();
  // Steps over the line end at data[stop] and what belongs to it.
  void EndLineAt(std::size_t stop);
  void SkipRestOfLine();
  // Forgets the buffer and where the text stood, for reading the source from where it stands.
  void Restart(bool detectByteOrderMark, std::uint64_t offset);

  const std::size_t lineBound_;
  std::unique_ptr<char[]> buffer_;
  TByteSource* source_ = nullptr;
  std::optional<TUtf16Decoder> utf16_;
  std::uint64_t bufferOffset_ = 0;  // where buffer_[0] stands in the text
  std::uint64_t lineStart_ = 0;     // where the last line handed out starts in the text
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool firstChunk_ = true;
  bool ended_ = false;
  bool afterCr_ = false;
  bool cut_ = false;
  bool inLine_ = false;   // the rest of a cut line is still to be read
  std::string longLine_;  // the start of a line that runs across chunks, gathered piece by piece
};

}  // namespace logwer
