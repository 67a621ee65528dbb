// Cabrillo's bands and modes as one-byte codes, and the frequency fields that name them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The bands and modes of a Cabrillo QSO line, as small codes: a contact holds its band and mode in
// one byte each.
namespace logwer {

enum class TCabrilloBand : std::uint8_t {
  k160M,
  k80M,
  k40M,
  k30M,
  k20M,
  k17M,
  k15M,
  k12M,
  k10M,
  k6M,
  k4M,
  k2M,
  k222,
  k432,
  k902,
  k1_2G,
  k2_3G,
  k3_4G,
  k5_7G,
  k10G,
  k24G,
  k47G,
  k75G,
  k122G,
  k134G,
  k241G,
  kLight,
};
inline constexpr int kCabrilloBandCount = static_cast<int>(TCabrilloBand::kLight) + 1;

enum class TMode : std::uint8_t { kCW, kPH, kFM, kRY, kDG };
inline constexpr int kModeCount = static_cast<int>(TMode::kDG) + 1;

// The band of a QSO line's frequency field: a frequency in kHz inside one of the HF bands or 6M
// (1800-2000 kHz 160M, 3500-4000 80M, 7000-7300 40M, 10100-10150 30M, 14000-14350 20M,
// 18068-18168 17M, 21000-21450 15M, 24890-24990 12M, 28000-29700 10M, 50000-54000 6M, edges
// included), or a band designator: 50, 70, 144, 222, 432, 902, 1.2G, 2.3G, 3.4G, 5.7G, 10G, 24G,
// 47G, 75G, 122G, 134G, 241G, LIGHT (letter case ignored). Nothing for anything else.
std::optional<TCabrilloBand> BandOfFrequency(std::string_view field);

// The band's name in a contest definition and in messages: 160M ... 10M, 6M, 4M, 2M, then the
// designators from 222 up (the names of Cabrillo's CATEGORY-BAND).
std::string_view BandName(TCabrilloBand band);
std::optional<TCabrilloBand> BandNamed(std::string_view name);

// The mode of a QSO line's mode field: CW, PH, FM, RY or DG, with SSB, USB, LSB and AM read as PH
// (letter case ignored). Nothing for anything else.
std::optional<TMode> ModeOfField(std::string_view field);
std::string_view ModeName(TMode mode);

}  // namespace logwer
