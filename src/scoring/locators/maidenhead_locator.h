// Maidenhead locators (the WWL of VHF contests): which texts are locators, the squares they lie
// in, and the point at the centre of each, from which distances are reckoned.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace logwer {

// A point on the earth in degrees: north and east positive.
struct TGeoPoint {
  double Latitude = 0;
  double Longitude = 0;
};

// Where a locator's characters stand in the grid, each from 0: the field's letters (A to R), the
// square's digits, and the sub-square's letters (A to X; -1 for a locator of 4 characters).
struct TLocatorPlaces {
  int LongitudeField = 0;
  int LatitudeField = 0;
  int LongitudeSquare = 0;
  int LatitudeSquare = 0;
  int LongitudeSub = -1;
  int LatitudeSub = -1;
};

// The places of a locator's characters; nothing for a text that is no locator (as IsLocator).
std::optional<TLocatorPlaces> LocatorPlaces(std::string_view text);

// The centre of the square or sub-square the places name.
TGeoPoint CentreOf(const TLocatorPlaces& places);

// Whether text is a locator of 4 or 6 characters, AA00 to RR99 with a sub-square AA to XX after
// it, letter case ignored: JO91, jo91ab, RR99XX.
bool IsLocator(std::string_view text);

// The centre of the square a locator names: of the 2 by 1 degree square for JO91, of the 5 by 2.5
// minute sub-square for JO91AB. Nothing for a text that is no locator.
std::optional<TGeoPoint> LocatorCentre(std::string_view text);

// The parts a locator multiplier counts: the large square (the field, "JO" of JO91AB) and the
// square ("JO91"), as the locator writes them. Empty for a text that is no locator.
std::string_view LargeSquareOf(std::string_view locator);
std::string_view SquareOf(std::string_view locator);

}  // namespace logwer
