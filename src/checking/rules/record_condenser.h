// A contact record too long to hold, kept as a short line that the rules judge as they would the
// whole record, so that no record can move the run's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checking/rules/check_criteria.h"
#include "checking/rules/integer_conversion.h"

namespace logwer {

// Reads a contact record too long to hold, piece by piece, and keeps of it a short line that the
// rules judge exactly as the whole record: a run's record checker gives Line() the record's own
// finding. The fields are found as the field cursor finds them. A field no longer than the
// criteria's longest text and a little more is kept as it stands. A longer one is kept as what its
// rule can tell of it: its first bytes and one more for the band, date, time and report rules,
// which decide within them; for a group rule, one or two bytes of the same class (all letters or
// not, a letter and a digit or not, an integer or not). Memory stays within a few such fields.
class TRecordCondenser {
 public:
  // The criteria must outlive the condenser.
  explicit TRecordCondenser(const TCheckCriteria& criteria);

  // The next piece of the record, its first bytes first.
  void Add(std::string_view piece);
  // True once nothing that follows can change the record's finding: its tenth field has ended
  // and an eleventh begun.
  bool Complete() const { return complete_; }
  // The short line, once the whole record (or all of it up to Complete()) has been added.
  std::string_view Line();

 private:
  // What is known of a field: its first bytes, its length without the bytes trimming drops at its
  // end, and the classes its group rules ask about.
  struct TField {
    std::string head;
    std::uint64_t length = 0;
    std::uint64_t seen = 0;  // its bytes so far, those at its end that trimming drops included
    char firstDropped = 0;   // the first of those, when there are any
    std::uint8_t kinds = 0;  // TByteKind of every byte, or-ed
    bool allLetters = true;
    TIntegerScan integer;
  };
  // Where the bytes stand: among the record's first four, before a field (after the first four or
  // after the blank that ended one), or in a field.
  enum class TPlace { kPrefix, kBeforeField, kInField };

  void AddByte(char c);
  void AddToField(char c);
  void AddRunToField(std::string_view run);
  // Puts the field into the line; last tells that no blank follows it in the record.
  void Emit(const TField& field, bool last);
  std::string StandIn(const TField& field, bool last) const;

  const TCheckCriteria& criteria_;
  const std::size_t keep_;  // a field of at most this many bytes is kept as it stands
  TPlace place_ = TPlace::kPrefix;
  std::size_t prefixSeen_ = 0;
  int fieldNumber_ = 0;  // of field_, or of ended_ before the next field begins
  TField field_;
  std::optional<TField> ended_;  // ended by a blank: the last field unless another one begins
  std::string line_ = "QSO:";
  bool complete_ = false;
};

}  // namespace logwer
