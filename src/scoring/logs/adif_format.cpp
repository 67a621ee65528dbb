// Reading the text form of ADIF.
#include "scoring/logs/adif_format.h"

#include <algorithm>

#include "checking/text/ascii_text.h"
#include "scoring/definition/utc_minute.h"
#include "scoring/logs/record_text.h"

namespace logwer {

namespace {

bool IsNameByte(char c) {
  const char upper = AsciiUpper(c);
  return IsAsciiUpperLetter(upper) || IsDecimalDigit(c) || c == '_';
}

}  // namespace

bool HoldsAdif(std::string_view line) {
  for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    std::size_t end = at + 1;
    while (end < line.size() && IsNameByte(line[end])) {
      ++end;
    }
    if (end == at + 1 || end >= line.size()) {
      continue;
    }
    const std::string_view name = line.substr(at + 1, end - at - 1);
    if (line[end] == '>' && (SameIgnoringCase(name, "EOH") || SameIgnoringCase(name, "EOR"))) {
      return true;
    }
    if (line[end] == ':' && end + 1 < line.size() && IsDecimalDigit(line[end + 1])) {
      return true;
    }
  }
  return false;
}

void TAdifScanner::Reset() {
  state_ = TState::kOutside;
  specifier_.clear();
  name_.clear();
  value_.clear();
  left_ = 0;
  cut_ = false;
}

std::optional<TAdifScanner::TEvent> TAdifScanner::Step(std::string_view bytes, std::size_t& at) {
  switch (state_) {
    case TState::kOutside: {
      const std::size_t open = bytes.find('<', at);
      if (open == std::string_view::npos) {
        at = bytes.size();
        return std::nullopt;
      }
      at = open + 1;
      state_ = TState::kSpecifier;
      specifier_.clear();
      return std::nullopt;
    }
    case TState::kSpecifier: {
      const char c = bytes[at++];
      if (c == '>') {
        return EndSpecifier();
      }
      if (c == '<' || c == '\n' || specifier_.size() == kMaxSpecifier) {
        // No specifier after all: what stood between the marks is ignored text.
        TEvent bad{TEventKind::kBadSpecifier, {}, {}};
        name_ = "<" + specifier_;
        bad.Value = name_;
        specifier_.clear();
        state_ = c == '<' ? TState::kSpecifier : TState::kOutside;
        return bad;
      }
      specifier_ += c;
      return std::nullopt;
    }
    case TState::kData: {
      const std::size_t take =
          static_cast<std::size_t>(std::min<std::uint64_t>(left_, bytes.size() - at));
      const std::size_t room = kMaxValue - value_.size();
      value_.append(bytes.substr(at, std::min(take, room)));
      cut_ = cut_ || take > room;
      at += take;
      left_ -= take;
      if (left_ > 0) {
        return std::nullopt;
      }
      state_ = TState::kOutside;
      return TEvent{TEventKind::kField, name_, value_, cut_};
    }
  }
  return std::nullopt;
}

std::optional<TAdifScanner::TEvent> TAdifScanner::EndSpecifier() {
  state_ = TState::kOutside;
  const std::size_t colon = specifier_.find(':');
  const std::string_view name = std::string_view(specifier_).substr(0, colon);
  const bool named = !name.empty() && std::all_of(name.begin(), name.end(), IsNameByte);
  if (named && colon == std::string::npos) {
    if (SameIgnoringCase(name, "EOH")) {
      return TEvent{TEventKind::kEndOfHeader, {}, {}};
    }
    if (SameIgnoringCase(name, "EOR")) {
      return TEvent{TEventKind::kEndOfRecord, {}, {}};
    }
  }
  if (named && colon != std::string::npos) {
    std::string_view length = std::string_view(specifier_).substr(colon + 1);
    length = length.substr(0, length.find(':'));  // a type may follow
    if (!length.empty() && length.size() <= 9 && DigitsValue(length) >= 0) {
      name_ = UpperCased(name);
      value_.clear();
      cut_ = false;
      left_ = static_cast<std::uint64_t>(DigitsValue(length));
      if (left_ == 0) {
        return TEvent{TEventKind::kField, name_, value_, false};
      }
      state_ = TState::kData;
      return std::nullopt;
    }
  }
  name_ = "<" + specifier_ + ">";
  return TEvent{TEventKind::kBadSpecifier, {}, name_};
}

std::optional<TCabrilloBand> AdifBandOf(std::string_view band) {
  struct TName {
    std::string_view Text;
    TCabrilloBand Band;
  };
  constexpr TName kNames[] = {
      {"160M", TCabrilloBand::k160M},  {"80M", TCabrilloBand::k80M},
      {"40M", TCabrilloBand::k40M},    {"30M", TCabrilloBand::k30M},
      {"20M", TCabrilloBand::k20M},    {"17M", TCabrilloBand::k17M},
      {"15M", TCabrilloBand::k15M},    {"12M", TCabrilloBand::k12M},
      {"10M", TCabrilloBand::k10M},    {"6M", TCabrilloBand::k6M},
      {"4M", TCabrilloBand::k4M},      {"2M", TCabrilloBand::k2M},
      {"1.25M", TCabrilloBand::k222},  {"70CM", TCabrilloBand::k432},
      {"33CM", TCabrilloBand::k902},   {"23CM", TCabrilloBand::k1_2G},
      {"13CM", TCabrilloBand::k2_3G},  {"9CM", TCabrilloBand::k3_4G},
      {"6CM", TCabrilloBand::k5_7G},   {"3CM", TCabrilloBand::k10G},
      {"1.25CM", TCabrilloBand::k24G}, {"6MM", TCabrilloBand::k47G},
      {"4MM", TCabrilloBand::k75G},    {"2.5MM", TCabrilloBand::k122G},
      {"2MM", TCabrilloBand::k134G},   {"1MM", TCabrilloBand::k241G},
  };
  for (const TName& name : kNames) {
    if (SameIgnoringCase(band, name.Text)) {
      return name.Band;
    }
  }
  return std::nullopt;
}

std::optional<TMode> AdifModeOf(std::string_view mode) {
  if (mode.empty()) {
    return std::nullopt;
  }
  if (SameIgnoringCase(mode, "CW")) {
    return TMode::kCW;
  }
  for (const std::string_view phone : {"SSB", "USB", "LSB", "AM", "DIGITALVOICE"}) {
    if (SameIgnoringCase(mode, phone)) {
      return TMode::kPH;
    }
  }
  if (SameIgnoringCase(mode, "FM")) {
    return TMode::kFM;
  }
  if (SameIgnoringCase(mode, "RTTY")) {
    return TMode::kRY;
  }
  return TMode::kDG;
}

std::optional<std::int64_t> AdifMidnight(std::string_view date) {
  if (date.size() != 8 || DigitsValue(date) < 0) {
    return std::nullopt;
  }
  const int year = DigitsValue(date.substr(0, 4));
  if (year < 1970) {
    return std::nullopt;
  }
  return UtcMinute(year, DigitsValue(date.substr(4, 2)), DigitsValue(date.substr(6, 2)), 0, 0);
}

std::optional<int> AdifMinuteOfDay(std::string_view time) {
  if ((time.size() != 4 && time.size() != 6) || DigitsValue(time) < 0) {
    return std::nullopt;
  }
  const int hour = DigitsValue(time.substr(0, 2));
  const int minute = DigitsValue(time.substr(2, 2));
  const int second = time.size() == 6 ? DigitsValue(time.substr(4, 2)) : 0;
  if (hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  return hour * 60 + minute;
}

}  // namespace logwer
