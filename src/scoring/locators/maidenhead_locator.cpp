// The Maidenhead grid: fields of 20 by 10 degrees lettered A to R from 180 W and 90 S, squares of
// 2 by 1 degrees numbered 0 to 9, sub-squares of 5 by 2.5 minutes lettered A to X.
#include "scoring/locators/maidenhead_locator.h"

#include "checking/text/ascii_text.h"

namespace logwer {

namespace {

// The letter's place from A (0), in either case, or -1 when it is none of the first count.
int LetterIndex(char c, int count) {
  const char upper = AsciiUpper(c);
  const int index = upper - 'A';
  return index >= 0 && index < count && IsAsciiUpperLetter(upper) ? index : -1;
}

int DigitIndex(char c) {
  return IsDecimalDigit(c) ? c - '0' : -1;
}

}  // namespace

std::optional<TLocatorPlaces> LocatorPlaces(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) {
    return std::nullopt;
  }
  TLocatorPlaces places;
  places.LongitudeField = LetterIndex(text[0], 18);
  places.LatitudeField = LetterIndex(text[1], 18);
  places.LongitudeSquare = DigitIndex(text[2]);
  places.LatitudeSquare = DigitIndex(text[3]);
  if (text.size() == 6) {
    places.LongitudeSub = LetterIndex(text[4], 24);
    places.LatitudeSub = LetterIndex(text[5], 24);
    if ((places.LongitudeSub | places.LatitudeSub) < 0) {
      return std::nullopt;
    }
  }
  if ((places.LongitudeField | places.LatitudeField | places.LongitudeSquare |
       places.LatitudeSquare) < 0) {
    return std::nullopt;
  }
  return places;
}

TGeoPoint CentreOf(const TLocatorPlaces& places) {
  double longitude = -180.0 + 20.0 * places.LongitudeField + 2.0 * places.LongitudeSquare;
  double latitude = -90.0 + 10.0 * places.LatitudeField + 1.0 * places.LatitudeSquare;
  if (places.LongitudeSub < 0) {
    return TGeoPoint{latitude + 0.5, longitude + 1.0};
  }
  longitude += 2.0 / 24.0 * places.LongitudeSub + 1.0 / 24.0;
  latitude += 1.0 / 24.0 * places.LatitudeSub + 1.0 / 48.0;
  return TGeoPoint{latitude, longitude};
}

bool IsLocator(std::string_view text) {
  return LocatorPlaces(text).has_value();
}

std::optional<TGeoPoint> LocatorCentre(std::string_view text) {
  const std::optional<TLocatorPlaces> places = LocatorPlaces(text);
  if (!places) {
    return std::nullopt;
  }
  return CentreOf(*places);
}

std::string_view LargeSquareOf(std::string_view locator) {
  return IsLocator(locator) ? locator.substr(0, 2) : std::string_view();
}

std::string_view SquareOf(std::string_view locator) {
  return IsLocator(locator) ? locator.substr(0, 4) : std::string_view();
}

}  // namespace logwer
