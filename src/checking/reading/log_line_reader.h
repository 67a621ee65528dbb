// A log's lines as every run reads them: the line ends of any system, a Ctrl-Z that ends the text,
// UTF-16 logs turned into Windows-1250, and memory bounded however long a line runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "checking/reading/line_end_marks.h"
#include "checking/system/byte_source.h"
#include "checking/text/utf16_decoder.h"

namespace logwer {

// Reads a log line by line, the way the run does. A line ends at CR LF, at a lone CR or at a lone
// LF; a Ctrl-Z byte ends the text wherever it stands (or, for a reader made to read on, is a byte
// of its line like any other); a last line without an end is read to its end. A log that begins
// with a UTF-16 byte-order mark is read as its text in Windows-1250.
//
// Memory stays within the chunk and the line bound, whatever the lines: a line longer than the
// bound is handed out cut to its first bytes, and what follows of it can be had piece by piece,
// skipped, or read again from its start. One reader serves a whole run, one log after another.
class TLogLineReader {
 public:
  // Small enough that the system's copy of a chunk and its reading here stay in the processor's
  // nearest caches: a chunk of 256 KiB took the system three times as long to hand over.
  static constexpr std::size_t kChunkSize = 64 * 1024;
  // Far longer than any line a log holds (a contact record has some 80 bytes).
  static constexpr std::size_t kDefaultLineBound = 64 * 1024;

  // What a Ctrl-Z byte does: end the text, as the folder check has always read it, or nothing.
  enum class TCtrlZ { kEndsText, kReadOn };

  explicit TLogLineReader(std::size_t lineBound = kDefaultLineBound,
                          TCtrlZ ctrlZ = TCtrlZ::kEndsText);

  // Starts on a new log; the source must stay alive while its lines are read.
  void Start(TByteSource& source);
  // The next line without its end; empty at the end of the text. A line longer than the bound
  // comes cut to its first lineBound bytes, and LineCut() tells so; what ReadMore did not take of
  // it is skipped. The view is valid until the next call on this reader.
  std::string_view ReadLine() {
    // Most lines end within the chunk at hand, after one that ended there too.
    if (!inLine_ && !afterCr_ && begin_ != end_) [[likely]] {
      const std::size_t limit = begin_ + std::min(end_ - begin_, lineBound_ + 1);
      const std::size_t stop = lineEnds_.Next(begin_, limit);
      if (stop != limit) [[likely]] {
        cut_ = false;
        lineStart_ = bufferOffset_ + begin_;
        const std::string_view line(buffer_.get() + begin_, stop - begin_);
        EndLineAt(stop);
        return line;
      }
    }
    return ReadLineOnwards();
  }
  // Whether the line ReadLine last handed out went on beyond what it handed out.
  bool LineCut() const { return cut_; }
  // For a reader that reads on: whether the text read so far holds a Ctrl-Z byte, so that its
  // lines need be searched for it only then.
  bool CtrlZRead() const { return ctrlZRead_; }
  // The rest of a cut line, one piece after another (each valid until the next call); empty once
  // the line has ended, and at once after a line handed out whole.
  std::string_view ReadMore();
  // True when nothing is left to read: the text has ended or only a Ctrl-Z and what follows it
  // remain.
  bool AtEnd() {
    if (!inLine_ && !afterCr_ && begin_ != end_) [[likely]] {
      return false;
    }
    return AtEndOnwards();
  }
  // Goes back to the start of the line ReadLine last handed out, which ReadLine then hands out
  // again: the source is read again from there (a UTF-16 one from its start).
  void ReturnToLine();

 private:
  // ReadLine and AtEnd for whatever else may come: the rest of a cut line to skip, an LF to take
  // from the next chunk, a line across chunks, the end of the text.
  std::string_view ReadLineOnwards();
  bool AtEndOnwards();
  // Reads the next chunk when the buffer is used up; false at the end of the text.
  bool Refill();
  std::size_t ReadChunk();
  // A line that ended in CR at the end of a chunk owns the LF that may begin the next one.
  void SkipLfAfterCr();
  // Steps over the line end at data[stop] and what belongs to it.
  void EndLineAt(std::size_t stop) {
    begin_ = stop + 1;
    if (buffer_[stop] == '\r') {
      if (begin_ == end_) {
        afterCr_ = true;  // its LF, if any, comes with the next chunk
      } else if (buffer_[begin_] == '\n') {
        ++begin_;
      }
    }
  }
  void SkipRestOfLine();
  // Forgets the buffer and where the text stood, for reading the source from where it stands.
  void Restart(bool detectByteOrderMark, std::uint64_t offset);

  const std::size_t lineBound_;
  const TCtrlZ ctrlZ_;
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
  bool inLine_ = false;  // the rest of a cut line is still to be read
  bool ctrlZRead_ = false;
  std::string longLine_;  // the start of a line that runs across chunks, gathered piece by piece
  TLineEndMarks lineEnds_{kChunkSize};  // the CR and LF bytes of the chunk
};

}  // namespace logwer
