#include "checking/log_line_reader.h"

#include <algorithm>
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

TLogLineReader::TLogLineReader() : buffer_(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

void TLogLineReader::Start(TByteSource& source) {
  source_ = &source;
  utf16_.reset();
  begin_ = end_ = 0;
  nextCr_ = nextLf_ = kUnknown;
  firstChunk_ = true;
  ended_ = false;
  afterCr_ = false;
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
  std::size_t size = ReadChunk();
  if (const void* ctrlZ = std::memchr(buffer_.get(), kCtrlZ, size)) {
    size = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.get());
    ended_ = true;
  }
  if (size == 0) {
    ended_ = true;
  }
  begin_ = 0;
  end_ = size;
  nextCr_ = nextLf_ = kUnknown;
  return size != 0;
}

std::size_t TLogLineReader::Next(char c, std::size_t& cached) {
  if (cached == kUnknown || cached < begin_) {
    const void* found = std::memchr(buffer_.get() + begin_, c, end_ - begin_);
    cached = found == nullptr
                 ? end_
                 : static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.get());
  }
  return cached;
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

std::string_view TLogLineReader::ReadLine() {
  SkipLfAfterCr();
  bool gathering = false;
  for (;;) {
    if (begin_ == end_ && !Refill()) {
      return gathering ? std::string_view(longLine_) : std::string_view();
    }
    const std::size_t stop = std::min(Next('\r', nextCr_), Next('\n', nextLf_));
    const std::string_view piece(buffer_.get() + begin_, stop - begin_);
    if (stop == end_) {
      if (!gathering) {
        longLine_.clear();
        gathering = true;
      }
      longLine_.append(piece);
      begin_ = end_;
      continue;
    }
    afterCr_ = buffer_[stop] == '\r';
    begin_ = stop + 1;
    if (!gathering) {
      return piece;
    }
    longLine_.append(piece);
    return longLine_;
  }
}

bool TLogLineReader::AtEnd() {
  SkipLfAfterCr();
  return begin_ == end_ && !Refill();
}

}  // namespace logwer
