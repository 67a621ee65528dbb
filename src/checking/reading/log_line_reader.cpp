// The line reader over a log's chunks: each chunk's line ends marked at once, a UTF-16 log decoded
// as it is read, and a line longer than the bound handed out cut and read on in pieces.
#include "checking/reading/log_line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace logwer {

namespace {

constexpr char kCtrlZ = '\x1A';

// How a log's first two bytes say it is UTF-16, and in which byte order.
enum class TByteOrderMark { kNone, kLittleEndian, kBigEndian };

TByteOrderMark ByteOrderMarkOf(const char* data, std::size_t size) {
  if (size >= 2) {
    const auto first = static_cast<unsigned char>(data[0]);
    const auto second = static_cast<unsigned char>(data[1]);
    if (first == 0xFF && second == 0xFE) {
      return TByteOrderMark::kLittleEndian;
    }
    if (first == 0xFE && second == 0xFF) {
      return TByteOrderMark::kBigEndian;
    }
  }
  return TByteOrderMark::kNone;
}

}  // namespace

TLogLineReader::TLogLineReader(std::size_t lineBound, TCtrlZ ctrlZ)
    : lineBound_(lineBound),
      ctrlZ_(ctrlZ),
      buffer_(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

void TLogLineReader::Start(TByteSource& source) {
  source_ = &source;
  ctrlZRead_ = false;
  Restart(true, 0);
}

void TLogLineReader::Restart(bool detectByteOrderMark, std::uint64_t offset) {
  if (detectByteOrderMark) {
    utf16_.reset();
  }
  firstChunk_ = detectByteOrderMark;
  bufferOffset_ = lineStart_ = offset;
  begin_ = end_ = 0;
  ended_ = afterCr_ = cut_ = inLine_ = false;
}

std::size_t TLogLineReader::ReadChunk() {
  char* data = buffer_.get();
  if (firstChunk_) {
    firstChunk_ = false;
    // The byte-order mark needs both its bytes, even from a source that hands out one at a time.
    std::size_t size = 0;
    while (size < 2) {
      const std::size_t got = source_->Read(data + size, kChunkSize - size);
      if (got == 0) {
        break;
      }
      size += got;
    }
    const TByteOrderMark mark = ByteOrderMarkOf(data, size);
    if (mark == TByteOrderMark::kNone) {
      return size;
    }
    utf16_.emplace(mark == TByteOrderMark::kBigEndian);
    const std::size_t decoded = utf16_->DecodeInPlace(data + 2, size - 2);
    std::memmove(data, data + 2, decoded);
    if (decoded != 0) {
      return decoded;
    }
  }
  if (!utf16_) {
    return source_->Read(data, kChunkSize);
  }
  // A piece may decode to nothing (half a code unit, the first half of a pair); only the true end
  // of the source may end the text.
  for (;;) {
    const std::size_t got = source_->Read(data, kChunkSize);
    if (got == 0) {
      return utf16_->Finish(data);
    }
    const std::size_t decoded = utf16_->DecodeInPlace(data, got);
    if (decoded != 0) {
      return decoded;
    }
  }
}

bool TLogLineReader::Refill() {
  if (ended_) {
    return false;
  }
  bufferOffset_ += end_;
  begin_ = end_ = 0;
  std::size_t size = ReadChunk();
  if (const void* ctrlZ = std::memchr(buffer_.get(), kCtrlZ, size)) {
    if (ctrlZ_ == TCtrlZ::kEndsText) {
      size = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.get());
      ended_ = true;
    } else {
      ctrlZRead_ = true;
    }
  }
  if (size == 0) {
    ended_ = true;
  }
  end_ = size;
  lineEnds_.Mark(buffer_.get(), size);
  return size != 0;
}

void TLogLineReader::SkipLfAfterCr() {
  if (!afterCr_) {
    return;
  }
  afterCr_ = false;
  if ((begin_ != end_ || Refill()) && buffer_[begin_] == '\n') {
    ++begin_;
  }
}

std::string_view TLogLineReader::ReadLineOnwards() {
  SkipRestOfLine();
  SkipLfAfterCr();
  cut_ = false;
  lineStart_ = bufferOffset_ + begin_;
  bool gathering = false;
  for (;;) {
    if (begin_ == end_ && !Refill()) {
      return gathering ? std::string_view(longLine_) : std::string_view();
    }
    const char* data = buffer_.get();
    const std::size_t room = lineBound_ - (gathering ? longLine_.size() : 0);
    // One byte beyond the room tells a line of exactly the bound from a longer one.
    const std::size_t limit = begin_ + std::min(end_ - begin_, room + 1);
    const std::size_t stop = lineEnds_.Next(begin_, limit);
    std::string_view piece;
    if (stop != limit) {
      piece = std::string_view(data + begin_, stop - begin_);
      EndLineAt(stop);
    } else if (end_ - begin_ <= room) {
      // The chunk ends inside the line: keep what it holds and read on.
      if (!gathering) {
        longLine_.clear();
        gathering = true;
      }
      longLine_.append(data + begin_, end_ - begin_);
      begin_ = end_;
      continue;
    } else {
      piece = std::string_view(data + begin_, room);
      begin_ += room;
      cut_ = inLine_ = true;
    }
    if (!gathering) {
      return piece;
    }
    longLine_.append(piece);
    return longLine_;
  }
}

std::string_view TLogLineReader::ReadMore() {
  if (!inLine_) {
    return {};
  }
  if (begin_ == end_ && !Refill()) {
    inLine_ = false;
    return {};
  }
  const char* data = buffer_.get();
  const std::size_t stop = lineEnds_.Next(begin_, end_);
  const std::string_view piece(data + begin_, stop - begin_);
  if (stop == end_) {
    begin_ = end_;
  } else {
    EndLineAt(stop);
    inLine_ = false;
  }
  return piece;
}

void TLogLineReader::SkipRestOfLine() {
  while (inLine_) {
    ReadMore();
  }
}

bool TLogLineReader::AtEndOnwards() {
  SkipRestOfLine();
  SkipLfAfterCr();
  return begin_ == end_ && !Refill();
}

void TLogLineReader::ReturnToLine() {
  const std::uint64_t start = lineStart_;
  if (!utf16_) {
    source_->Seek(start);
    Restart(false, start);
    return;
  }
  // Where a line stands in the decoded text is not where it stands in the file: the text is
  // decoded again from its start, up to the line.
  source_->Seek(0);
  Restart(true, 0);
  while (bufferOffset_ + end_ <= start && Refill()) {
  }
  begin_ = static_cast<std::size_t>(start - bufferOffset_);
  lineStart_ = start;
}

}  // namespace logwer
