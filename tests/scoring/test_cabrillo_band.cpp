#include "scoring/cabrillo_band.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace logwer {
namespace {

struct TBandCase {
  std::string_view Field;
  std::optional<TBand> Band;
};

TEST(CabrilloBandTest, FrequenciesTakeTheBandTheyLieInEdgesIncluded) {
  const TBandCase cases[] = {
      {"1799", std::nullopt},  {"1800", TBand::k160M},    {"2000", TBand::k160M},
      {"2001", std::nullopt},  {"3499", std::nullopt},    {"3500", TBand::k80M},
      {"4000", TBand::k80M},   {"4001", std::nullopt},    {"6999", std::nullopt},
      {"7000", TBand::k40M},   {"7300", TBand::k40M},     {"7301", std::nullopt},
      {"10099", std::nullopt}, {"10100", TBand::k30M},    {"10150", TBand::k30M},
      {"10151", std::nullopt}, {"13999", std::nullopt},   {"14000", TBand::k20M},
      {"14350", TBand::k20M},  {"14351", std::nullopt},   {"18067", std::nullopt},
      {"18068", TBand::k17M},  {"18168", TBand::k17M},    {"18169", std::nullopt},
      {"20999", std::nullopt}, {"21000", TBand::k15M},    {"21450", TBand::k15M},
      {"21451", std::nullopt}, {"24889", std::nullopt},   {"24890", TBand::k12M},
      {"24990", TBand::k12M},  {"24991", std::nullopt},   {"27999", std::nullopt},
      {"28000", TBand::k10M},  {"29700", TBand::k10M},    {"29701", std::nullopt},
      {"49999", std::nullopt}, {"50000", TBand::k6M},     {"54000", TBand::k6M},
      {"54001", std::nullopt}, {"144000", std::nullopt},  // above 6M only designators
      {"0", std::nullopt},     {"", std::nullopt},        {"3.5", std::nullopt},
      {"03500", TBand::k80M},  {"3500kHz", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const TBandCase& c : cases) {
    EXPECT_EQ(BandOfFrequency(c.Field), c.Band) << c.Field;
  }
}

TEST(CabrilloBandTest, DesignatorsNameTheBandsFrom50MHzUp) {
  const TBandCase cases[] = {
      {"50", TBand::k6M},       {"70", TBand::k4M},       {"144", TBand::k2M},
      {"222", TBand::k222},     {"432", TBand::k432},     {"902", TBand::k902},
      {"1.2G", TBand::k1_2G},   {"1.2g", TBand::k1_2G},   {"2.3G", TBand::k2_3G},
      {"3.4G", TBand::k3_4G},   {"5.7G", TBand::k5_7G},   {"10G", TBand::k10G},
      {"24G", TBand::k24G},     {"47G", TBand::k47G},     {"75G", TBand::k75G},
      {"122G", TBand::k122G},   {"134G", TBand::k134G},   {"241G", TBand::k241G},
      {"LIGHT", TBand::kLight}, {"light", TBand::kLight}, {"145", std::nullopt},
      {"1.3G", std::nullopt},
  };
  for (const TBandCase& c : cases) {
    EXPECT_EQ(BandOfFrequency(c.Field), c.Band) << c.Field;
  }
}

TEST(CabrilloBandTest, EveryBandIsNamedOnceAndFoundByItsName) {
  for (int b = 0; b < kBandCount; ++b) {
    const auto band = static_cast<TBand>(b);
    EXPECT_EQ(BandNamed(BandName(band)), band) << BandName(band);
  }
  EXPECT_EQ(BandNamed("80m"), TBand::k80M);
  EXPECT_EQ(BandNamed("70CM"), std::nullopt);
}

TEST(CabrilloBandTest, ModesAreTheFiveOfCabrilloWithPhoneByAnyName) {
  const std::pair<std::string_view, std::optional<TMode>> cases[] = {
      {"CW", TMode::kCW},  {"cw", TMode::kCW},  {"PH", TMode::kPH},     {"SSB", TMode::kPH},
      {"USB", TMode::kPH}, {"LSB", TMode::kPH}, {"AM", TMode::kPH},     {"FM", TMode::kFM},
      {"RY", TMode::kRY},  {"DG", TMode::kDG},  {"RTTY", std::nullopt}, {"FT8", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [field, mode] : cases) {
    EXPECT_EQ(ModeOfField(field), mode) << field;
  }
  EXPECT_EQ(ModeName(TMode::kPH), "PH");
}

}  // namespace
}  // namespace logwer
