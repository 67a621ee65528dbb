// Tests of the frequencies in MHz that EDI headers and ADIF records give, and their bands.
#include "scoring/logs/band_of_megahertz.h"

#include <gtest/gtest.h>

#include <optional>

namespace logwer {
namespace {

TEST(BandOfMegahertzTest, ReadsTheWaysLogsWriteAFrequency) {
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"145 MHz", 145000000},    {"145MHz", 145000000},         {"1,3 GHz", 1300000000},
      {"1.3GHz", 1300000000},    {"10 ghz", 10000000000},       {"144.3005", 144300500},
      {"  432  ", 432000000},    {"14.025", 14025000},          {"0.5", 500000},
      {"145 kHz", std::nullopt}, {"1,3,4 GHz", std::nullopt},   {"", std::nullopt},
      {"MHz", std::nullopt},     {"144.0000001", std::nullopt}, {"1234567890123456", std::nullopt},
  };
  for (const auto& [text, hertz] : cases) {
    EXPECT_EQ(HertzOf(text), hertz) << text;
  }
}

// The edges of a band are in it, and the Region 1 names of the bands (145, 435 MHz) too.
TEST(BandOfMegahertzTest, EachFrequencyLiesInItsBandEdgesIncluded) {
  const std::pair<const char*, std::optional<TCabrilloBand>> cases[] = {
      {"14.35", TCabrilloBand::k20M},    {"14.3501", std::nullopt},
      {"1.8", TCabrilloBand::k160M},     {"50", TCabrilloBand::k6M},
      {"70 MHz", TCabrilloBand::k4M},    {"144", TCabrilloBand::k2M},
      {"145 MHz", TCabrilloBand::k2M},   {"148", TCabrilloBand::k2M},
      {"435 MHz", TCabrilloBand::k432},  {"1296", TCabrilloBand::k1_2G},
      {"1,3 GHz", TCabrilloBand::k1_2G}, {"2,3 GHz", TCabrilloBand::k2_3G},
      {"5,7 GHz", TCabrilloBand::k5_7G}, {"10 GHz", TCabrilloBand::k10G},
      {"24 GHz", TCabrilloBand::k24G},   {"76 GHz", TCabrilloBand::k75G},
      {"248 GHz", TCabrilloBand::k241G}, {"100 MHz", std::nullopt},
      {"60 MHz", std::nullopt},          {"5.357", std::nullopt},
  };
  for (const auto& [text, band] : cases) {
    EXPECT_EQ(BandOfMegahertzText(text), band) << text;
  }
}

}  // namespace
}  // namespace logwer
