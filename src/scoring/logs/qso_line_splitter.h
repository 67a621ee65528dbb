// A QSO line split by the contest's layout into its fields, or told why it cannot be.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/countries/call_place.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/log_finding.h"
#include "scoring/tables/key_set.h"

namespace logwer {

// The fields of one QSO line, each a view into the line.
struct TQsoFields {
  static constexpr std::size_t kMaxSlots = 32;

  std::string_view Frequency;
  std::string_view Mode;
  std::string_view Date;
  std::string_view Time;
  std::string_view OwnCall;
  std::string_view WorkedCall;
  std::string_view Transmitter;                      // empty when the line has none
  std::array<std::string_view, kMaxSlots> Values{};  // the sent slots, then the received ones
  std::array<std::uint8_t, kMaxSlots> Choices{};     // which choice a choice slot's value is
};

// Where a station is, asked for only when a field's choice depends on it.
class TPlaceSource {
 public:
  virtual ~TPlaceSource() = default;
  // The place of a call as the QSO line writes it (letter case as in the log).
  virtual TCallPlace PlaceOf(std::string_view call) = 0;
};

// Splits QSO lines by a contest's layout. Fields stand between blanks (or tabs); a field the
// definition marks glued may also stand joined to the one before it (599001, 599G), and a choice
// field takes the first of its fields whose condition holds for the sender and whose pattern the
// value matches. Where a line can be split in several ways, whole fields come before split ones
// and longer first parts before shorter ones, so every line has one reading. A line that cannot
// be split gives findings instead: one for each field that fails when the line has as many fields
// as the layout names (the fields are then read by their places: the calls and the values that
// fit are set, the others empty), otherwise one that says the line does not fit.
//
// A field of the log that several glued fields share is read from its end first, once for each
// of them: where each may begin so that the rest of the line still has a reading. The first
// parts are then chosen at once, the longest that leads on; so a line takes time linear in its
// length, however many glued fields and however long their values may be.
//
// One splitter belongs to one thread.
class TQsoLineSplitter {
 public:
  // The condition's countries are looked up in names once, here.
  TQsoLineSplitter(const TContestDefinition& definition, TNameTable& names);

  // text: what follows "QSO:" or "X-QSO:"; own: the place of the log's station, or null to take
  // the place of the line's own call. True when the line fits, with fields set; false with
  // findings added (their Line and LineText left to the caller).
  bool Split(std::string_view text, const TCallPlace* own, TPlaceSource& places, TQsoFields& fields,
             std::vector<TLogFinding>& findings);
  // Judges a record whose fields stand apart already, as EDI and ADIF records hold them: values
  // are the own call, the sent values, the worked call and the received values, in the layout's
  // order (an empty one where the record has none); nothing is glued and no transmitter id
  // follows. True when every value is taken, with the calls and slots of fields set; false with a
  // finding for each value refused.
  bool SplitRecord(std::span<const std::string_view> values, const TCallPlace* own,
                   TPlaceSource& places, TQsoFields& fields, std::vector<TLogFinding>& findings);

 private:
  static constexpr std::size_t kMaxTokens = 48;

  enum class TElementKind : std::uint8_t { kOwnCall, kWorkedCall, kSlot, kTransmitter };
  struct TElement {
    TElementKind Kind = TElementKind::kSlot;
    std::size_t Slot = 0;   // kSlot: its index among the sent and received slots
    std::size_t Field = 0;  // kSlot: the field the layout names
    bool Received = false;
    bool Glued = false;
    bool Memo = false;  // a record's value taken again unseen: the own call and locator, reports
    // A line's field taken again unseen: a Memo element whose verdict follows from its value
    // alone (the own call, a field without choices that hang on the sender's place).
    bool LineMemo = false;
    // A field only some stations send: the index of its sender's condition in sentBy_.
    std::optional<std::size_t> SentBy = std::nullopt;
  };
  struct TCondition {
    std::vector<TNameId> Countries;
    std::vector<TContinent> Continents;
  };
  struct TChoice {
    std::size_t Field = 0;
    TCondition When;
    bool HasUnless = false;
    TCondition Unless;
  };

  bool Holds(const TCondition& condition, const TCallPlace& place) const;
  // Whether the element stands in this line: a slot of a field only some stations send does not
  // when its sender is not one of them.
  bool Present(const TElement& element) { return !element.SentBy || SenderSends(element); }
  bool SenderSends(const TElement& element);
  // The first element after element that stands in this line.
  std::size_t NextPresent(std::size_t element);
  bool Applies(const TChoice& choice, const TCallPlace& place) const;
  // The choices of the element's field open to its sender, one bit each.
  std::uint32_t OpenChoices(const TElement& element);
  bool FieldTakes(std::size_t field, std::string_view value) const;
  // Whether the element takes value; for a choice slot, which choice.
  bool Takes(const TElement& element, std::string_view value, std::uint8_t& choice);
  // The lengths of value's prefixes that the slot takes, longest first, without value itself.
  void SplitLengths(const TElement& element, std::string_view value,
                    std::vector<std::size_t>& lengths);
  // Marks starts[o] where a value the slot takes begins in text and runs to an end ends marks.
  void MarkStarts(const TElement& element, std::string_view text,
                  const std::vector<std::uint8_t>& ends, std::vector<std::uint8_t>& starts);
  bool ByPosition();
  bool TakesRecord(std::span<const std::string_view> values);
  std::uint64_t PlaceKey(std::size_t element, std::size_t token, std::size_t offset) const;
  bool Match(std::size_t element, std::size_t token, std::size_t offset);
  // Whether Match(element, token, offset) holds, from what the search knows when it can.
  bool Leads(std::size_t element, std::size_t token, std::size_t offset);
  // By offset into field token (0 to its length), whether the glued slot element may start there
  // and the rest of the line still be read.
  const std::vector<std::uint8_t>& Reachable(std::size_t element, std::size_t token);
  // The search again, a worked call that holds a letter taken whether a call sign or not.
  bool MatchWithAnyWorkedCall();
  void Diagnose(std::vector<TLogFinding>& findings);
  std::string Expected(const TElement& element) const;
  std::string FieldRule(std::size_t field) const;
  const TCallPlace& SenderPlace(const TElement& element);

  const TContestDefinition& definition_;
  std::vector<TElement> elements_;
  std::size_t workedElement_ = 0;
  std::size_t plainCount_ = 0;  // elements when nothing is glued, without the transmitter id
  std::vector<std::vector<TChoice>> choices_;  // by field; empty for a plain field
  std::vector<TCondition> sentBy_;
  std::vector<std::vector<std::size_t>>
      valueLengths_;  // by field, its values' lengths, longest first
  bool needsPlaces_ = false;
  struct TOpenChoices {
    bool Known = false;
    TNameId Country = kNoName;
    TContinent Continent = TContinent::kNone;
    std::uint32_t Mask = 0;
  };
  std::vector<std::array<TOpenChoices, 2>> openChoices_;  // by field, for the sent and received
  std::string layoutText_;

  // The line being split.
  std::array<std::string_view, kMaxTokens> tokens_{};
  std::size_t tokenCount_ = 0;
  TQsoFields* fields_ = nullptr;
  const TCallPlace* own_ = nullptr;
  TCallPlace ownPlace_;
  TPlaceSource* places_ = nullptr;
  TCallPlace workedPlace_;
  std::string_view workedPlaceOf_;
  bool workedPlaceKnown_ = false;
  bool anyWorkedCall_ = false;
  TKeySet failed_;     // (element, token, offset, worked call) that lead nowhere
  TKeySet succeeded_;  // and those that lead to a reading
  struct TReachable {
    std::uint64_t Key = 0;
    std::vector<std::uint8_t> Starts;
  };
  std::deque<TReachable> reachable_;  // of this line; a deque, so that a reference stays valid
  std::vector<std::vector<std::size_t>> lengths_;  // one list for each depth of the search
  std::vector<std::size_t> prefixes_;
  // The last record's value of each element, and whether it was taken (SplitRecord).
  struct TRecordMemo {
    static constexpr std::size_t kLongest = 15;  // a longer value is judged every time
    std::uint8_t Size = 0xFF;                    // 0xFF: nothing yet
    std::array<char, kLongest> Bytes{};
    bool Taken = false;

    bool Holds(std::string_view value) const {
      const std::size_t size = value.size();
      if (Size != size) {
        return false;
      }
      // A few bytes, compared in place as two words that overlap rather than by a call.
      const char* held = Bytes.data();
      const char* given = value.data();
      if (size >= 8) {
        return Word<std::uint64_t>(held) == Word<std::uint64_t>(given) &&
               Word<std::uint64_t>(held + size - 8) == Word<std::uint64_t>(given + size - 8);
      }
      if (size >= 4) {
        return Word<std::uint32_t>(held) == Word<std::uint32_t>(given) &&
               Word<std::uint32_t>(held + size - 4) == Word<std::uint32_t>(given + size - 4);
      }
      return size == 0 || (held[0] == given[0] && held[size / 2] == given[size / 2] &&
                           held[size - 1] == given[size - 1]);
    }
    // Keeps the value and its verdict when the value is short enough.
    void Keep(std::string_view value, bool taken) {
      if (value.size() <= kLongest) {
        Size = static_cast<std::uint8_t>(value.size());
        std::copy(value.begin(), value.end(), Bytes.begin());
        Taken = taken;
      }
    }
    template <typename TWord>
    static TWord Word(const char* bytes) {
      TWord word;
      std::memcpy(&word, bytes, sizeof word);
      return word;
    }
  };
  std::vector<TRecordMemo> recordMemo_;
  std::vector<TRecordMemo> lineMemo_;  // the same for the fields of a line (ByPosition)
};

}  // namespace logwer
