// The condenser's walk over a long record's pieces: each field kept whole when short, and cut to
// what its rule can tell of it when long.
#include "checking/rules/record_condenser.h"

#include <algorithm>
#include <utility>

#include "checking/rules/record_rules.h"
#include "checking/text/byte_text.h"

namespace logwer {

namespace {

// The record's fields in order: which rule reads each of them. The groups' rules say of a long
// field only its class; the others look at its first bytes alone.
enum class TRole { kFirstBytes, kSentGroup, kReceivedGroup };

TRole RoleOf(int fieldNumber) {
  return fieldNumber == 7    ? TRole::kSentGroup
         : fieldNumber == 10 ? TRole::kReceivedGroup
                             : TRole::kFirstBytes;
}

}  // namespace

// A field longer than the longest of the hours and the date text, and than the five bytes of a
// frequency, fails or passes the band, date and report rules on its length, and the time rule
// within its first bytes and one more.
TRecordCondenser::TRecordCondenser(const TCheckCriteria& criteria)
    : criteria_(criteria),
      keep_(std::max({criteria.StartTime.size(), criteria.EndTime.size(),
                      ExpectedDateText(criteria.ContestDate).size(), std::size_t{5}}) +
            1) {}

void TRecordCondenser::Add(std::string_view piece) {
  std::size_t at = 0;
  while (at < piece.size() && !complete_) {
    if (place_ == TPlace::kInField && field_.head.size() == keep_) {
      // Far into a long field: all of it up to the next blank at once.
      const std::size_t blank = std::min(piece.find(' ', at), piece.size());
      if (blank != at) {
        AddRunToField(piece.substr(at, blank - at));
        at = blank;
        continue;
      }
    }
    AddByte(piece[at++]);
  }
}

void TRecordCondenser::AddByte(char c) {
  switch (place_) {
    case TPlace::kPrefix:
      // "QSO" and the byte after it are no part of any field.
      if (++prefixSeen_ == 4) {
        place_ = TPlace::kBeforeField;
      }
      return;
    case TPlace::kBeforeField:
      if (IsTrimmedByte(c)) {
        return;
      }
      if (ended_) {
        Emit(*ended_, false);
        ended_.reset();
        if (fieldNumber_ == 10) {
          complete_ = true;  // field 11 begins: nothing from here on is looked at
          return;
        }
      }
      ++fieldNumber_;
      field_ = TField();
      place_ = TPlace::kInField;
      AddToField(c);
      return;
    case TPlace::kInField:
      if (c == ' ') {
        ended_ = std::move(field_);
        place_ = TPlace::kBeforeField;
        return;
      }
      AddToField(c);
      return;
  }
}

void TRecordCondenser::AddToField(char c) {
  TField& field = field_;
  if (field.head.size() < keep_) {
    field.head += c;
  }
  ++field.seen;
  if (IsTrimmedByte(c)) {
    // Part of the field only if a byte trimming keeps comes after it.
    if (field.seen == field.length + 1) {
      field.firstDropped = c;
    }
    return;
  }
  if (field.seen != field.length + 1) {
    // The bytes before it that trimming would drop at the end belong to the field after all. They
    // are no letters, and the integer conversion ends or fails at the first of them.
    field.allLetters = false;
    field.integer.Add(std::string_view(&field.firstDropped, 1));
  }
  field.length = field.seen;
  field.kinds |= ByteKind(c);
  field.allLetters = field.allLetters && ByteKind(c) == kLetterByte;
  field.integer.Add(std::string_view(&c, 1));
}

// What AddToField does byte by byte, for bytes without a blank once the head is full.
void TRecordCondenser::AddRunToField(std::string_view run) {
  TField& field = field_;
  std::size_t kept = run.size();
  while (kept > 0 && IsTrimmedByte(run[kept - 1])) {
    --kept;
  }
  if (kept == 0) {
    if (field.seen == field.length) {
      field.firstDropped = run[0];
    }
    field.seen += run.size();
    return;
  }
  if (field.seen != field.length) {
    field.allLetters = false;
    field.integer.Add(std::string_view(&field.firstDropped, 1));
  }
  const std::string_view content = run.substr(0, kept);
  field.integer.Add(content);
  for (const char c : content) {
    if (field.kinds == (kDigitByte | kLetterByte) && !field.allLetters) {
      break;  // nothing more to learn
    }
    field.kinds |= ByteKind(c);
    field.allLetters = field.allLetters && ByteKind(c) == kLetterByte;
  }
  field.length = field.seen + kept;
  field.seen += run.size();
  if (kept != run.size()) {
    field.firstDropped = run[kept];
  }
}

std::string TRecordCondenser::StandIn(const TField& field, bool last) const {
  const TRole role = last ? TRole::kReceivedGroup : RoleOf(fieldNumber_);
  if (role == TRole::kFirstBytes) {
    // Its first bytes are all the field's own; the byte after them keeps the length beyond them.
    return field.head + 'x';
  }
  switch (role == TRole::kSentGroup ? criteria_.SentGroupKind : criteria_.ReceivedGroupKind) {
    case TGroupKind::gkLetters:
      return field.allLetters ? "A" : "1";
    case TGroupKind::gkDigitsLetters:
      return field.kinds == (kDigitByte | kLetterByte) ? "A1" : "A";
    case TGroupKind::gkDigits:
      return field.integer.Value() ? "1" : "x";
    case TGroupKind::gkNone:
      break;
  }
  return "x";
}

void TRecordCondenser::Emit(const TField& field, bool last) {
  if (fieldNumber_ > 1) {
    line_ += ' ';
  }
  if (field.length <= keep_) {
    line_.append(field.head, 0, static_cast<std::size_t>(field.length));
  } else {
    line_ += StandIn(field, last);
  }
}

std::string_view TRecordCondenser::Line() {
  if (!complete_) {
    if (place_ == TPlace::kInField) {
      Emit(field_, true);
    } else if (ended_) {
      Emit(*ended_, true);  // only bytes that trimming drops follow its blank
    }
    ended_.reset();
    place_ = TPlace::kBeforeField;
    complete_ = true;
  }
  return line_;
}

}  // namespace logwer
