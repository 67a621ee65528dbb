// The field cursor: the rules read a contact record's fields one after another through it, in a
// single pass over the line, however the fields are padded.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checking/rules/blank_mask.h"
#include "checking/text/byte_text.h"

namespace logwer {

// A line is a contact record when its first three bytes are exactly "QSO".
inline bool IsQsoRecord(std::string_view line) {
  return line.substr(0, 3) == "QSO";
}

// Cursor over the blank-separated fields of a contact record. It holds the remainder R: what is
// left of the record after the fields already stepped over. It views the line it was built from,
// which must outlive it.
//
// The cursor runs once per record of every log, so it walks the line only forward and reads each
// byte's class once. R is always trimmed, so a peek trims only the end of its field and a skip
// only the start of what follows. The cursor marks the blanks of the line 64 bytes at a time, and
// keeps the places where a run of blanks starts or ends: a field ends at the start of the run that
// follows it, and the next field begins where that run ends, unless another byte that trimming
// drops comes first. Each step of a walk is then a count of trailing zeros. A block is marked only
// when the walk reaches it, so a long line costs what is read of it.
class TQsoFields {
 public:
  // Drops the first four bytes ("QSO" and the byte after it) and trims the rest.
  explicit TQsoFields(std::string_view recordLine) : line_(recordLine.data()) {
    const std::size_t first = recordLine.size() < 4 ? recordLine.size() : 4;
    end_ = recordLine.size();
    while (end_ > first && IsTrimmedByte(recordLine[end_ - 1])) {
      --end_;
    }
    start_ = blank_ = end_;
    if (first != end_) {
      LoadBlock(0, false);
      start_ = NextKept(first);
      blank_ = NextEdge();
    }
  }

  // The field before the first blank of R, trimmed; empty when R holds no blank.
  std::string_view PeekField() const {
    if (blank_ == end_) {
      return {};
    }
    // R starts with a byte that trimming keeps, so trimming the field's end stops at its start at
    // the latest.
    std::size_t fieldEnd = blank_;
    while (IsTrimmedByte(line_[fieldEnd - 1])) {
      --fieldEnd;
    }
    return Text(start_, fieldEnd);
  }
  // Steps over the field before the first blank and trims R; without a blank R keeps its last
  // field.
  void SkipField() {
    if (blank_ != end_) {
      // After the run of blanks R goes on with the next field, unless another byte that trimming
      // drops follows the run.
      const std::size_t afterRun = NextEdge();
      start_ = IsTrimmedByte(line_[afterRun]) ? NextKept(afterRun + 1) : afterRun;
      blank_ = NextEdge();
    }
  }
  // Like PeekField, except that without a blank the whole of R is the field.
  std::string_view PeekLastField() const { return blank_ == end_ ? Remainder() : PeekField(); }

  std::string_view Remainder() const { return Text(start_, end_); }

 private:
  static constexpr std::size_t kBlock = 64;

  std::string_view Text(std::size_t from, std::size_t to) const {
    return {line_ + from, to - from};
  }

  // Marks the blanks of the 64 bytes of the line from base on (none past R's end) and the edges of
  // their runs of blanks: a run's first blank and the first byte after it. blankBefore tells
  // whether the byte before them is a blank.
  void LoadBlock(std::size_t base, bool blankBefore) {
    blockStart_ = base;
    blanks_ = BlankMaskUpTo(line_, base, end_);
    blockEdges_ = edges_ = blanks_ ^ (blanks_ << 1 | std::uint64_t{blankBefore});
  }

  // Moves on to the next block; false when R ends in this one.
  bool NextBlock() {
    if (end_ - blockStart_ <= kBlock) {
      return false;
    }
    LoadBlock(blockStart_ + kBlock, blanks_ >> (kBlock - 1) != 0);
    return true;
  }

  // The next edge not taken yet, end_ when R has none. The walk takes them in turn: after a field
  // comes the first blank of the run that ends it, then the first byte after that run.
  std::size_t NextEdge() {
    if (edges_ == 0) [[unlikely]] {
      do {
        if (!NextBlock()) {
          return end_;
        }
      } while (edges_ == 0);
    }
    const std::size_t edge = blockStart_ + static_cast<unsigned>(std::countr_zero(edges_));
    edges_ &= edges_ - 1;
    return edge;
  }

  // The first byte from `from` on that trimming keeps, from inside the block at hand or just past
  // it; R ends with such a byte, so there always is one. The edges left to take are those after
  // it.
  std::size_t NextKept(std::size_t from) {
    for (;;) {
      if (from - blockStart_ == kBlock) [[unlikely]] {
        NextBlock();
      }
      const std::uint64_t others = ~blanks_ >> (from - blockStart_);
      if (others == 0) [[unlikely]] {
        from = blockStart_ + kBlock;
        continue;
      }
      from += static_cast<unsigned>(std::countr_zero(others));
      if (!IsTrimmedByte(line_[from])) {
        break;
      }
      ++from;
    }
    edges_ = blockEdges_ & ~((std::uint64_t{2} << (from - blockStart_)) - 1);
    return from;
  }

  const char* line_;
  std::size_t start_;  // R's first byte, as an index into the line
  std::size_t end_;    // one past R's last byte
  std::size_t blank_;  // R's first blank, end_ when it holds none
  std::size_t blockStart_ = 0;
  std::uint64_t blanks_ = 0;      // the blanks of the 64 bytes of the line from blockStart_ on
  std::uint64_t blockEdges_ = 0;  // the edges of their runs of blanks
  std::uint64_t edges_ = 0;       // those edges not taken yet
};

}  // namespace logwer
