// The bands by name and by frequency: the designators from 50 MHz up and the kilohertz ranges
// below.
#include "scoring/definition/cabrillo_band.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "checking/text/ascii_text.h"

namespace logwer {

namespace {

constexpr std::array<std::string_view, kCabrilloBandCount> kBandNames = {
    "160M", "80M", "40M", "30M", "20M", "17M",  "15M",  "12M",  "10M",
    "6M",   "4M",  "2M",  "222", "432", "902",  "1.2G", "2.3G", "3.4G",
    "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G", "LIGHT"};

// What a frequency field may name a band by, from 50 MHz up.
struct TDesignator {
  std::string_view Text;
  TCabrilloBand Band;
};
constexpr TDesignator kDesignators[] = {
    {"50", TCabrilloBand::k6M},     {"70", TCabrilloBand::k4M},
    {"144", TCabrilloBand::k2M},    {"222", TCabrilloBand::k222},
    {"432", TCabrilloBand::k432},   {"902", TCabrilloBand::k902},
    {"1.2G", TCabrilloBand::k1_2G}, {"2.3G", TCabrilloBand::k2_3G},
    {"3.4G", TCabrilloBand::k3_4G}, {"5.7G", TCabrilloBand::k5_7G},
    {"10G", TCabrilloBand::k10G},   {"24G", TCabrilloBand::k24G},
    {"47G", TCabrilloBand::k47G},   {"75G", TCabrilloBand::k75G},
    {"122G", TCabrilloBand::k122G}, {"134G", TCabrilloBand::k134G},
    {"241G", TCabrilloBand::k241G}, {"LIGHT", TCabrilloBand::kLight}};

struct TKilohertzRange {
  std::uint32_t Low;
  std::uint32_t High;
  TCabrilloBand Band;
};
constexpr TKilohertzRange kRanges[] = {
    {1800, 2000, TCabrilloBand::k160M},  {3500, 4000, TCabrilloBand::k80M},
    {7000, 7300, TCabrilloBand::k40M},   {10100, 10150, TCabrilloBand::k30M},
    {14000, 14350, TCabrilloBand::k20M}, {18068, 18168, TCabrilloBand::k17M},
    {21000, 21450, TCabrilloBand::k15M}, {24890, 24990, TCabrilloBand::k12M},
    {28000, 29700, TCabrilloBand::k10M}, {50000, 54000, TCabrilloBand::k6M}};

constexpr std::array<std::string_view, kModeCount> kModeNames = {"CW", "PH", "FM", "RY", "DG"};

// The kHz of a field of decimal digits alone; nothing for any other field or one too long to be
// a frequency.
std::optional<std::uint32_t> Kilohertz(std::string_view field) {
  if (field.empty() || field.size() > 7) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (const char c : field) {
    if (!IsDecimalDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<TCabrilloBand> BandOfFrequency(std::string_view field) {
  // Most fields are kHz; the designators of digits alone (50 ... 902) are too low to be any. A
  // band lies within whole MHz of its own, so the MHz pick the one range to look at.
  if (const std::optional<std::uint32_t> kHz = Kilohertz(field)) {
    static constexpr auto kRangeOfMegahertz = [] {
      std::array<std::int8_t, 55> ranges{};
      ranges.fill(-1);
      for (std::size_t r = 0; r < std::size(kRanges); ++r) {
        for (std::uint32_t mhz = kRanges[r].Low / 1000; mhz <= kRanges[r].High / 1000; ++mhz) {
          ranges[mhz] = static_cast<std::int8_t>(r);
        }
      }
      return ranges;
    }();
    const std::uint32_t mhz = *kHz / 1000;
    if (mhz < kRangeOfMegahertz.size() && kRangeOfMegahertz[mhz] >= 0) {
      const TKilohertzRange& range = kRanges[static_cast<std::size_t>(kRangeOfMegahertz[mhz])];
      if (*kHz >= range.Low && *kHz <= range.High) {
        return range.Band;
      }
    }
  }
  for (const TDesignator& designator : kDesignators) {
    if (SameIgnoringCase(field, designator.Text)) {
      return designator.Band;
    }
  }
  return std::nullopt;
}

std::string_view BandName(TCabrilloBand band) {
  return kBandNames[static_cast<std::size_t>(band)];
}

std::optional<TCabrilloBand> BandNamed(std::string_view name) {
  for (std::size_t i = 0; i < kBandNames.size(); ++i) {
    if (SameIgnoringCase(name, kBandNames[i])) {
      return static_cast<TCabrilloBand>(i);
    }
  }
  return std::nullopt;
}

std::optional<TMode> ModeOfField(std::string_view field) {
  if (field.size() == 2) {  // CW, PH, FM, RY, DG and AM: two letters
    const char first = AsciiUpper(field[0]);
    const char second = AsciiUpper(field[1]);
    for (std::size_t i = 0; i < kModeNames.size(); ++i) {
      if (first == kModeNames[i][0] && second == kModeNames[i][1]) {
        return static_cast<TMode>(i);
      }
    }
    return first == 'A' && second == 'M' ? std::optional(TMode::kPH) : std::nullopt;
  }
  for (const std::string_view phone : {"SSB", "USB", "LSB"}) {
    if (SameIgnoringCase(field, phone)) {
      return TMode::kPH;
    }
  }
  return std::nullopt;
}

std::string_view ModeName(TMode mode) {
  return kModeNames[static_cast<std::size_t>(mode)];
}

}  // namespace logwer
