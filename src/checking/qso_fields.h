#pragma once

#include <cstddef>
#include <string_view>

#include "checking/byte_text.h"

namespace logwer {

// A line is a contact record when its first three bytes are exactly "QSO".
inline bool IsQsoRecord(std::string_view line) {
  return line.substr(0, 3) == "QSO";
}

// Cursor over the blank-separated fields of a contact record. It holds the remainder R: what is
// left of the record after the fields already stepped over. It views the line it was built from,
// which must outlive it.
//
// The cursor runs once per record of every log, so it keeps the position of R's first blank
// instead of searching for it again in every peek and skip. R is always trimmed, which lets a peek
// trim only the end of its field and a skip only the start of what follows.
class TQsoFields {
 public:
  // Drops the first four bytes ("QSO" and the byte after it) and trims the rest.
  explicit TQsoFields(std::string_view recordLine)
      : remainder_(Trim(DeleteFirst(recordLine, 4))), blank_(FindBlank(remainder_)) {}

  // The field before the first blank of R, trimmed; empty when R holds no blank.
  std::string_view PeekField() const {
    return blank_ == std::string_view::npos ? std::string_view{}
                                            : TrimEnd(remainder_.substr(0, blank_));
  }
  // Steps over the field before the first blank and trims R; without a blank R keeps its last
  // field.
  void SkipField() {
    if (blank_ != std::string_view::npos) {
      remainder_ = TrimStart(remainder_.substr(blank_ + 1));
      blank_ = FindBlank(remainder_);
    }
  }
  // Like PeekField, except that without a blank the whole of R is the field.
  std::string_view PeekLastField() const {
    return blank_ == std::string_view::npos ? remainder_ : PeekField();
  }

  std::string_view Remainder() const { return remainder_; }

 private:
  std::string_view remainder_;
  std::size_t blank_;  // index of R's first blank, npos when it has none
};

}  // namespace logwer
