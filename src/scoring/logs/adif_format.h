// The pieces of an ADIF log in its text form (.adi, ADIF 2 and 3): data specifiers <NAME:LENGTH>
// or <NAME:LENGTH:TYPE> followed by LENGTH bytes of data, the header ended by <EOH>, each record
// by <EOR>, anything between them ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scoring/definition/cabrillo_band.h"

namespace logwer {

// Whether a line holds ADIF: a data specifier (<CALL:5>), <EOH> or <EOR>, letter case ignored.
bool HoldsAdif(std::string_view line);

// Splits ADIF text into its fields and marks, fed piece by piece in the order of the file (a line
// end fed as one "\n", which counts one byte of a field's data). Memory stays bounded: a value is
// kept to its first kMaxValue bytes, a specifier to kMaxSpecifier.
class TAdifScanner {
 public:
  static constexpr std::size_t kMaxValue = 4096;
  static constexpr std::size_t kMaxSpecifier = 64;

  enum class TEventKind : std::uint8_t {
    kField,         // Name (upper-cased) and Value
    kEndOfHeader,   // <EOH>
    kEndOfRecord,   // <EOR>
    kBadSpecifier,  // a <...> that is no data specifier: Value holds it
  };
  struct TEvent {
    TEventKind Kind = TEventKind::kField;
    std::string_view Name;
    std::string_view Value;
    bool Cut = false;  // the value was longer than kMaxValue
  };

  // Calls take(const TEvent&) for each event the bytes complete.
  template <typename TTake>
  void Feed(std::string_view bytes, TTake&& take) {
    for (std::size_t i = 0; i < bytes.size();) {
      if (const std::optional<TEvent> event = Step(bytes, i)) {
        take(*event);
      }
    }
  }
  // Whether a field's data is still being read: the text ended inside it.
  bool InData() const { return state_ == TState::kData; }
  void Reset();

 private:
  enum class TState : std::uint8_t { kOutside, kSpecifier, kData };
  // Takes bytes from at on; an event when one is complete.
  std::optional<TEvent> Step(std::string_view bytes, std::size_t& at);
  std::optional<TEvent> EndSpecifier();

  TState state_ = TState::kOutside;
  std::string specifier_;
  std::string name_;
  std::string value_;
  std::uint64_t left_ = 0;  // data bytes still to come
  bool cut_ = false;
};

// The band of an ADIF BAND value: 160m ... 6m, 4m, 2m, 1.25m, 70cm, 33cm, 23cm, 13cm, 9cm, 6cm,
// 3cm, 1.25cm, 6mm, 4mm, 2.5mm, 2mm, 1mm (letter case ignored).
std::optional<TCabrilloBand> AdifBandOf(std::string_view band);

// The Cabrillo mode of an ADIF MODE (and SUBMODE): CW; SSB (USB, LSB), AM and DIGITALVOICE PH;
// FM; RTTY RY; every other mode a digital one, DG. Nothing for an empty mode.
std::optional<TMode> AdifModeOf(std::string_view mode);

// The first minute of a QSO_DATE YYYYMMDD, from 1970 on, and the minutes after midnight of a
// TIME_ON HHMM or HHMMSS (the seconds dropped).
std::optional<std::int64_t> AdifMidnight(std::string_view date);
std::optional<int> AdifMinuteOfDay(std::string_view time);

}  // namespace logwer
