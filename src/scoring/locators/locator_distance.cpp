// The Handbook's distance: centres of the squares, the spherical formula, 111.2 km a degree.
#include "scoring/locators/locator_distance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

namespace logwer {

namespace {

constexpr double kKmPerDegree = 111.2;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// A latitude's row in the table: a sub-square's (field, square, sub-square: 18 x 10 x 24 rows),
// then a square's (18 x 10) after them.
constexpr std::size_t kSubSquareRows = 18 * 10 * 24;
constexpr std::size_t kLatitudeRows = kSubSquareRows + 18 * 10;

std::size_t LatitudeRow(const TLocatorPlaces& places) {
  const auto square = static_cast<std::size_t>(places.LatitudeField * 10 + places.LatitudeSquare);
  if (places.LatitudeSub < 0) {
    return kSubSquareRows + square;
  }
  return square * 24 + static_cast<std::size_t>(places.LatitudeSub);
}

struct TLatitudeRow {
  double Sine = 0;
  double Cosine = 0;
};

// Each row worked out from a locator of that latitude, so that it holds the very figures
// TSphericalPoint::Of gives.
const std::array<TLatitudeRow, kLatitudeRows>& LatitudeRows() {
  static const std::array<TLatitudeRow, kLatitudeRows> rows = [] {
    std::array<TLatitudeRow, kLatitudeRows> made{};
    for (char field = 'A'; field <= 'R'; ++field) {
      for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string square{'A', field, '0', digit};
        for (char sub = 'A'; sub <= 'X'; ++sub) {
          const std::string locator = square + 'A' + sub;
          const TSphericalPoint point = TSphericalPoint::Of(*LocatorCentre(locator));
          made[LatitudeRow(*LocatorPlaces(locator))] = {point.Sine, point.Cosine};
        }
        const TSphericalPoint point = TSphericalPoint::Of(*LocatorCentre(square));
        made[LatitudeRow(*LocatorPlaces(square))] = {point.Sine, point.Cosine};
      }
    }
    return made;
  }();
  return rows;
}

// The cosine of each whole number of km along the great circle, 0 to half of it and a km more:
// a distance is at least n km where its cosine is at most that of n km.
constexpr std::size_t kKmRows = 20018;  // 180 x 111.2 = 20016 km, the longest distance, and 2

const std::array<double, kKmRows>& KmCosines() {
  static const std::array<double, kKmRows> rows = [] {
    std::array<double, kKmRows> made{};
    for (std::size_t km = 0; km < kKmRows; ++km) {
      const double angle = static_cast<double>(km) / (kKmPerDegree * kDegreesPerRadian);
      // Past half the circle every distance is shorter: below every cosine.
      made[km] = angle > std::numbers::pi ? -2.0 : std::cos(angle);
    }
    return made;
  }();
  return rows;
}

// The cosine of each difference of longitude between two centres: centres lie 1/24 degree
// apart, so the difference in 24ths of a degree is a whole number, 0 to 360 x 24.
constexpr std::size_t kLongitudeSteps = 360 * 24 + 1;

const std::array<double, kLongitudeSteps>& LongitudeCosines() {
  static const std::array<double, kLongitudeSteps> rows = [] {
    std::array<double, kLongitudeSteps> made{};
    for (std::size_t step = 0; step < kLongitudeSteps; ++step) {
      made[step] = std::cos(static_cast<double>(step) / 24.0 * kRadiansPerDegree);
    }
    return made;
  }();
  return rows;
}

// How far, at most, a cosine from the tables and one reckoned in full may lie apart for the
// same two centres and the same km, with room to spare: rounding makes them differ by a few
// units in the 16th place.
constexpr double kCosineHair = 1e-12;

// A packed locator: its places five bits each, the sub-square's from 1 (0: none), and the top
// bit set.
constexpr std::uint32_t kPackedBit = 0x80000000u;

TLocatorPlaces Unpacked(std::uint32_t packed) {
  const auto part = [&](int at) { return static_cast<int>(packed >> at & 31u); };
  return {part(0), part(5), part(10), part(15), part(20) - 1, part(25) - 1};
}

// A centre's longitude in 24ths of a degree east of 180 W: a whole number, odd for a sub-square.
std::int32_t Longitude24(const TLocatorPlaces& places) {
  return 480 * places.LongitudeField + 48 * places.LongitudeSquare +
         (places.LongitudeSub < 0 ? 24 : 2 * places.LongitudeSub + 1);
}

}  // namespace

double DistanceKm(const TGeoPoint& a, const TGeoPoint& b) {
  return TDistanceFrom(a).Km(b);
}

TSphericalPoint TSphericalPoint::Of(const TGeoPoint& point) {
  const double latitude = point.Latitude * kRadiansPerDegree;
  return {point.Longitude, std::sin(latitude), std::cos(latitude)};
}

TDistanceFrom::TDistanceFrom(const TGeoPoint& own) {
  const TSphericalPoint point = TSphericalPoint::Of(own);
  longitude_ = point.Longitude;
  sine_ = point.Sine;
  cosine_ = point.Cosine;
}

double TDistanceFrom::Km(const TSphericalPoint& worked) const {
  const double cosine =
      sine_ * worked.Sine +
      cosine_ * worked.Cosine * std::cos((longitude_ - worked.Longitude) * kRadiansPerDegree);
  // Rounding may carry the cosine of two points of one square, or of two antipodes, just past 1.
  return kKmPerDegree * std::acos(std::clamp(cosine, -1.0, 1.0)) * kDegreesPerRadian;
}

std::uint32_t KilometrePoints(double km) {
  return static_cast<std::uint32_t>(std::max(0.0, km)) + 1;
}

std::optional<std::uint32_t> LocatorPoints(std::string_view own, std::string_view worked) {
  const std::optional<TGeoPoint> a = LocatorCentre(own);
  const std::optional<TGeoPoint> b = LocatorCentre(worked);
  if (!a || !b) {
    return std::nullopt;
  }
  return KilometrePoints(DistanceKm(*a, *b));
}

std::uint32_t PackedLocator(std::string_view locator) {
  const std::optional<TLocatorPlaces> places = LocatorPlaces(locator);
  if (!places) {
    return 0;
  }
  const auto part = [](int value, int at) { return static_cast<std::uint32_t>(value) << at; };
  return kPackedBit | part(places->LongitudeField, 0) | part(places->LatitudeField, 5) |
         part(places->LongitudeSquare, 10) | part(places->LatitudeSquare, 15) |
         part(places->LongitudeSub + 1, 20) | part(places->LatitudeSub + 1, 25);
}

TPointsFrom::TPointsFrom(std::uint32_t own)
    : from_(CentreOf(Unpacked(own))), longitude_(Longitude24(Unpacked(own))) {
  const TLatitudeRow& row = LatitudeRows()[LatitudeRow(Unpacked(own))];
  sine_ = row.Sine;
  cosine_ = row.Cosine;
}

std::uint32_t TPointsFrom::Points(std::uint32_t worked) const {
  const TLocatorPlaces places = Unpacked(worked);
  const TLatitudeRow& row = LatitudeRows()[LatitudeRow(places)];
  return KilometrePoints(
      from_.Km(TSphericalPoint{CentreOf(places).Longitude, row.Sine, row.Cosine}));
}

bool TPointsFrom::Earns(std::uint32_t worked, std::uint64_t points) const {
  if (points == 0 || points >= kKmRows) {
    return false;
  }
  const TLocatorPlaces places = Unpacked(worked);
  const TLatitudeRow& row = LatitudeRows()[LatitudeRow(places)];
  const std::int32_t step = std::abs(longitude_ - Longitude24(places));
  const double cosine = std::clamp(
      sine_ * row.Sine + cosine_ * row.Cosine * LongitudeCosines()[static_cast<std::size_t>(step)],
      -1.0, 1.0);
  // points - 1 <= km < points: the cosine at most that of points - 1 km, above that of points.
  const std::array<double, kKmRows>& km = KmCosines();
  const double atLeast = km[points - 1];
  const double below = km[points];
  if (cosine > atLeast + kCosineHair || cosine < below - kCosineHair) {
    return false;
  }
  if ((points == 1 || cosine < atLeast - kCosineHair) && cosine > below + kCosineHair) {
    return true;
  }
  return Points(worked) == points;
}

}  // namespace logwer
