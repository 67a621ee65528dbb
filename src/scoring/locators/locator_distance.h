// The distance of a VHF contact as the IARU Region 1 VHF Managers Handbook reckons it, and the
// points it earns.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "scoring/locators/maidenhead_locator.h"

namespace logwer {

// The distance in km between two points by the spherical formula with 111.2 km to a degree of
// the great circle: 111.2 * arccos(sin B1 sin B2 + cos B1 cos B2 cos(L1 - L2)).
double DistanceKm(const TGeoPoint& a, const TGeoPoint& b);

// The distances from one point, the own station's, to many: the same km as DistanceKm, with
// the own point's part of the formula worked out once.
// A point with its latitude's sine and cosine, for the distances to it.
struct TSphericalPoint {
  double Longitude = 0;
  double Sine = 0;
  double Cosine = 0;

  static TSphericalPoint Of(const TGeoPoint& point);
};

// The centre of a locator's square as TSphericalPoint::Of(*LocatorCentre(locator)) gives it, with
// its latitude's sine and cosine taken from a table of every latitude a centre can have rather
// than worked out again. Nothing for a text that is no locator.
std::optional<TSphericalPoint> SphericalCentre(std::string_view locator);

class TDistanceFrom {
 public:
  explicit TDistanceFrom(const TGeoPoint& own);
  double Km(const TGeoPoint& worked) const { return Km(TSphericalPoint::Of(worked)); }
  double Km(const TSphericalPoint& worked) const;
  // Whether the distance to worked earns points: KilometrePoints(Km(worked)) == points. The
  // cosine of the distance is held against the cosines at points - 1 and points km, from a
  // table, and only one within a hair of either is reckoned in full.
  bool Earns(const TSphericalPoint& worked, std::uint64_t points) const;

 private:
  double longitude_;
  double sine_;
  double cosine_;
};

// The points of a distance: the km truncated to a whole number, and 1 km added, so that a
// contact within one square earns 1.
std::uint32_t KilometrePoints(double km);

// The points of a contact between two locators, from the centres of their squares; nothing when
// either is no locator.
std::optional<std::uint32_t> LocatorPoints(std::string_view own, std::string_view worked);

}  // namespace logwer
