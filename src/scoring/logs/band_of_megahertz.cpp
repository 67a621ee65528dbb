// Frequencies in MHz and the bands they lie in, counted in whole Hz so that the edges of a band
// hold exactly.
#include "scoring/logs/band_of_megahertz.h"

#include "checking/text/ascii_text.h"
#include "scoring/logs/record_text.h"

namespace logwer {

namespace {

constexpr std::uint64_t kHzPerMhz = 1000000;

// A band's edges in kHz.
struct TKilohertzRange {
  std::uint64_t Low;
  std::uint64_t High;
  TCabrilloBand Band;
};
constexpr TKilohertzRange kRanges[] = {
    {1800, 2000, TCabrilloBand::k160M},
    {3500, 4000, TCabrilloBand::k80M},
    {7000, 7300, TCabrilloBand::k40M},
    {10100, 10150, TCabrilloBand::k30M},
    {14000, 14350, TCabrilloBand::k20M},
    {18068, 18168, TCabrilloBand::k17M},
    {21000, 21450, TCabrilloBand::k15M},
    {24890, 24990, TCabrilloBand::k12M},
    {28000, 29700, TCabrilloBand::k10M},
    {50000, 54000, TCabrilloBand::k6M},
    {70000, 71000, TCabrilloBand::k4M},
    {144000, 148000, TCabrilloBand::k2M},
    {219000, 225000, TCabrilloBand::k222},
    {420000, 450000, TCabrilloBand::k432},
    {902000, 928000, TCabrilloBand::k902},
    {1240000, 1300000, TCabrilloBand::k1_2G},
    {2300000, 2450000, TCabrilloBand::k2_3G},
    {3300000, 3500000, TCabrilloBand::k3_4G},
    {5650000, 5925000, TCabrilloBand::k5_7G},
    {10000000, 10500000, TCabrilloBand::k10G},
    {24000000, 24250000, TCabrilloBand::k24G},
    {47000000, 47200000, TCabrilloBand::k47G},
    {75500000, 81000000, TCabrilloBand::k75G},
    {119980000, 123000000, TCabrilloBand::k122G},
    {134000000, 149000000, TCabrilloBand::k134G},
    {241000000, 250000000, TCabrilloBand::k241G},
};

}  // namespace

std::optional<std::uint64_t> HertzOf(std::string_view text) {
  text = TrimmedText(text);
  std::uint64_t scale = kHzPerMhz;
  if (text.size() >= 3) {
    const std::string_view unit = text.substr(text.size() - 3);
    if (SameIgnoringCase(unit, "MHZ") || SameIgnoringCase(unit, "GHZ")) {
      scale = SameIgnoringCase(unit, "GHZ") ? 1000 * kHzPerMhz : kHzPerMhz;
      text = TrimmedText(text.substr(0, text.size() - 3));
    }
  }
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  std::uint64_t place = scale;
  bool point = false;
  std::size_t digits = 0;
  for (const char c : text) {
    if (IsDecimalDigit(c)) {
      // No frequency needs more digits; more could only overflow.
      if (++digits > 15) {
        return std::nullopt;
      }
      const auto digit = static_cast<std::uint64_t>(c - '0');
      if (!point) {
        whole = whole * 10 + digit;
      } else if (place % 10 == 0) {
        place /= 10;
        fraction += digit * place;
      } else if (digit != 0) {
        return std::nullopt;
      }
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || whole > 1000000 * kHzPerMhz / scale) {
    return std::nullopt;
  }
  return whole * scale + fraction;
}

std::optional<TCabrilloBand> BandOfHertz(std::uint64_t hertz) {
  for (const TKilohertzRange& range : kRanges) {
    if (hertz >= range.Low * 1000 && hertz <= range.High * 1000) {
      return range.Band;
    }
  }
  return std::nullopt;
}

std::optional<TCabrilloBand> BandOfMegahertzText(std::string_view text) {
  const std::optional<std::uint64_t> hertz = HertzOf(text);
  return hertz ? BandOfHertz(*hertz) : std::nullopt;
}

}  // namespace logwer
