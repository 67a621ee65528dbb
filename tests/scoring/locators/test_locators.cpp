// Tests of the locators and of the Handbook's distance points.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scoring/locators/locator_distance.h"
#include "scoring/locators/maidenhead_locator.h"

namespace logwer {
namespace {

TEST(LocatorTest, TakesFourAndSixCharactersWithinTheGridInEitherCase) {
  const std::pair<const char*, bool> cases[] = {
      {"JO91", true},   {"jo91ab", true}, {"AA00AA", true},    {"RR99XX", true},
      {"JO91aB", true}, {"SA00", false},  {"AS00", false},     {"RR99XY", false},
      {"JO9", false},   {"JO91A", false}, {"JO91AB1", false},  {"J091", false},
      {"JOAB", false},  {"", false},      {"JO91AB00", false}, {"1O91", false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(IsLocator(text), expected) << text;
  }
}

TEST(LocatorTest, CentresAreTheMiddlesOfTheSquares) {
  // The Handbook's example: JO55WW is 11 deg 52' 30" E, 55 deg 56' 15" N.
  const TGeoPoint jo55ww = *LocatorCentre("JO55WW");
  EXPECT_DOUBLE_EQ(jo55ww.Longitude, 11.875);
  EXPECT_DOUBLE_EQ(jo55ww.Latitude, 55.9375);
  const TGeoPoint jo65fr = *LocatorCentre("jo65fr");
  EXPECT_NEAR(jo65fr.Longitude, 12.458333333333, 1e-9);
  EXPECT_NEAR(jo65fr.Latitude, 55.729166666667, 1e-9);
  // A square of 4 characters: its 2 by 1 degrees' middle.
  const TGeoPoint jo91 = *LocatorCentre("JO91");
  EXPECT_DOUBLE_EQ(jo91.Longitude, 19.0);
  EXPECT_DOUBLE_EQ(jo91.Latitude, 51.5);
  EXPECT_FALSE(LocatorCentre("JO9"));
}

TEST(LocatorTest, SquaresAreTheLocatorsFirstCharacters) {
  EXPECT_EQ(LargeSquareOf("JO91AB"), "JO");
  EXPECT_EQ(SquareOf("jo91ab"), "jo91");
  EXPECT_EQ(SquareOf("JO91"), "JO91");
  EXPECT_EQ(SquareOf("JO9"), "");
  EXPECT_EQ(LargeSquareOf("XX00"), "");
}

TEST(LocatorDistanceTest, PointsAreTheKilometresTruncatedAndOneAdded) {
  struct TCase {
    const char* Own;
    const char* Worked;
    std::uint32_t Points;
  };
  const TCase cases[] = {
      {"JO55WW", "JO65FR", 44},  // 43.17 km, the Handbook's example
      {"JO91AB", "JO91AB", 1},   // one square: the same centre
      {"jo91ab", "JO91AB", 1},
      {"JO91", "JO91", 1},
      // Antipodes: half the great circle, 180 degrees of 111.2 km.
      {"JO55WW", "AD54WB", 20017},
      {"AA00AA", "RR99XX", 20012},
      // The middle of JO91 is a corner of four sub-squares, 3.7 km from the centre of JO91MM.
      {"JO91", "JO91MM", 4},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(LocatorPoints(c.Own, c.Worked), c.Points) << c.Own << " " << c.Worked;
    EXPECT_EQ(LocatorPoints(c.Worked, c.Own), c.Points) << c.Worked << " " << c.Own;
  }
  EXPECT_NEAR(DistanceKm(*LocatorCentre("JO55WW"), *LocatorCentre("JO65FR")), 43.17, 0.005);
  EXPECT_FALSE(LocatorPoints("JO91AB", "JO9"));
  EXPECT_FALSE(LocatorPoints("", "JO91"));
}

TEST(LocatorDistanceTest, WholeKilometresStandAtTheirOwnPoints) {
  EXPECT_EQ(KilometrePoints(0.0), 1u);
  EXPECT_EQ(KilometrePoints(0.999), 1u);
  EXPECT_EQ(KilometrePoints(1.0), 2u);
  EXPECT_EQ(KilometrePoints(43.17), 44u);
}

// Locators spread over the grid, in both lengths, by a fixed sequence.
std::vector<std::string> SpreadLocators(std::size_t count) {
  std::vector<std::string> locators;
  std::uint32_t state = 12345;
  const auto next = [&](std::uint32_t below) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % below;
  };
  for (std::size_t i = 0; i < count; ++i) {
    std::string locator{static_cast<char>('A' + next(18)), static_cast<char>('A' + next(18)),
                        static_cast<char>('0' + next(10)), static_cast<char>('0' + next(10))};
    if (i % 5 != 0) {
      locator += static_cast<char>('A' + next(24));
      locator += static_cast<char>('a' + next(24));
    }
    locators.push_back(locator);
  }
  return locators;
}

TEST(LocatorDistanceTest, PackedLocatorsEarnThePointsReckonedInFull) {
  std::vector<std::string> locators = SpreadLocators(400);
  for (const char* edge : {"AA00AA", "RR99XX", "JO91", "AR09AX", "RA90XA", "JO55WW", "AD54WB"}) {
    locators.push_back(edge);
  }
  for (const std::string& own : locators) {
    const TPointsFrom from(PackedLocator(own));
    for (const std::string& worked : locators) {
      const std::uint32_t packed = PackedLocator(worked);
      const std::uint32_t points = *LocatorPoints(own, worked);
      ASSERT_EQ(from.Points(packed), points) << own << " " << worked;
      ASSERT_TRUE(from.Earns(packed, points)) << own << " " << worked;
      ASSERT_FALSE(from.Earns(packed, points - 1)) << own << " " << worked;
      ASSERT_FALSE(from.Earns(packed, points + 1)) << own << " " << worked;
    }
  }
  EXPECT_EQ(PackedLocator("JO9"), 0u);
  EXPECT_EQ(PackedLocator("jo91ab"), PackedLocator("JO91AB"));
  EXPECT_NE(PackedLocator("JO91"), PackedLocator("JO91AA"));
}

}  // namespace
}  // namespace logwer
