#pragma once

#include <string_view>

namespace logwer {

// A line is a contact record when its first three bytes are exactly "QSO".
bool IsQsoRecord(std::string_view line);

// Cursor over the blank-separated fields of a contact record. It holds the remainder R: what is
// left of the record after the fields already stepped over. It views the line it was built from,
// which must outlive it.
class TQsoFields {
 public:
  // Drops the first four bytes ("QSO" and the byte after it) and trims the rest.
  explicit TQsoFields(std::string_view recordLine);

  // The field before the first blank of R, trimmed; empty when R holds no blank.
  std::string_view PeekField() const;
  // Steps over the field before the first blank and trims R; without a blank R keeps its last
  // field.
  void SkipField();
  // Like PeekField, except that without a blank the whole of R is the field.
  std::string_view PeekLastField() const;

  std::string_view Remainder() const { return remainder_; }

 private:
  std::string_view remainder_;
};

}  // namespace logwer
