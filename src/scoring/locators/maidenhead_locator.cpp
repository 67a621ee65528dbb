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

bool IsLocator(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) {
    return false;
  }
  if (LetterIndex(text[0], 18) < 0 || LetterIndex(text[1], 18) < 0 || DigitIndex(text[2]) < 0 ||
      DigitIndex(text[3]) < 0) {
    return false;
  }
  return text.size() == 4 || (LetterIndex(text[4], 24) >= 0 && LetterIndex(text[5], 24) >= 0);
}

std::optional<TGeoPoint> LocatorCentre(std::string_view text) {
  if (!IsLocator(text)) {
    return std::nullopt;
  }
  double longitude = -180.0 + 20.0 * LetterIndex(text[0], 18) + 2.0 * DigitIndex(text[2]);
  double latitude = -90.0 + 10.0 * LetterIndex(text[1], 18) + 1.0 * DigitIndex(text[3]);
  if (text.size() == 4) {
    return TGeoPoint{latitude + 0.5, longitude + 1.0};
  }
  longitude += 2.0 / 24.0 * LetterIndex(text[4], 24) + 1.0 / 24.0;
  latitude += 1.0 / 24.0 * LetterIndex(text[5], 24) + 1.0 / 48.0;
  return TGeoPoint{latitude, longitude};
}

std::string_view LargeSquareOf(std::string_view locator) {
  return IsLocator(locator) ? locator.substr(0, 2) : std::string_view();
}

std::string_view SquareOf(std::string_view locator) {
  return IsLocator(locator) ? locator.substr(0, 4) : std::string_view();
}

}  // namespace logwer
