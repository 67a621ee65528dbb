// The Handbook's distance: centres of the squares, the spherical formula, 111.2 km a degree.
#include "scoring/locators/locator_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace logwer {

namespace {

constexpr double kKmPerDegree = 111.2;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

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

}  // namespace logwer
