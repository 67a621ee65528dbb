// The criteria of a run: which rules are on, the bands, the contest date and hours, and the
// classes of the exchange groups, as the main window and logwer.ini hold them.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>

#include "checking/rules/calendar_date.h"

namespace logwer {

// The class an exchange group must belong to; gkNone when no radio button of its group is on.
enum class TGroupKind { gkNone, gkDigits, gkLetters, gkDigitsLetters };

// The selectable bands, always in this order (the order of the band check boxes).
enum class TBand : std::size_t { bd160M, bd80M, bd40M, bd20M, bd15M, bd10M, bd2M, bd70CM };
inline constexpr std::size_t kBandCount = 8;
// The band names as the check boxes and the settings file spell them, in TBand order.
inline constexpr std::array<const char*, kBandCount> kBandNames = {"160M", "80M", "40M", "20M",
                                                                   "15M",  "10M", "2M",  "70CM"};

class TBandSet {
 public:
  bool Contains(TBand band) const { return bits_.test(static_cast<std::size_t>(band)); }
  void Include(TBand band) { bits_.set(static_cast<std::size_t>(band)); }
  void Set(TBand band, bool on) { bits_.set(static_cast<std::size_t>(band), on); }
  friend bool operator==(const TBandSet&, const TBandSet&) = default;

 private:
  std::bitset<kBandCount> bits_;
};

// Every setting that decides how a run judges a log. The members start at the values the main
// window's controls hold when no settings file exists.
struct TCheckCriteria {
  bool CheckDate = true;
  bool CheckTime = true;
  bool CheckBand = true;
  bool CheckCategory = false;  // carried and stored, but no rule reads it
  bool CheckReports = true;
  bool CheckSentGroup = true;
  bool CheckReceivedGroup = false;
  TGroupKind SentGroupKind = TGroupKind::gkDigitsLetters;
  TGroupKind ReceivedGroupKind = TGroupKind::gkDigitsLetters;
  TBandSet Bands = OnlyBand(TBand::bd80M);
  TDate ContestDate{2007, 10, 1};
  // Texts exactly as typed: never trimmed, validated or converted. Bytes in Windows-1250.
  std::string StartTime = "1500";
  std::string EndTime = "1659";

  friend bool operator==(const TCheckCriteria&, const TCheckCriteria&) = default;

 private:
  static TBandSet OnlyBand(TBand band) {
    TBandSet set;
    set.Include(band);
    return set;
  }
};

}  // namespace logwer
