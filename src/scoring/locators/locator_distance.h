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

// A point with its latitude's sine and cosine, for the distances to it.
struct TSphericalPoint {
  double Longitude = 0;
  double Sine = 0;
  double Cosine = 0;

  static TSphericalPoint Of(const TGeoPoint& point);
};

// The distances from one point, the own station's, to many: the same km as DistanceKm, with
// the own point's part of the formula worked out once.
class TDistanceFrom {
 public:
  explicit TDistanceFrom(const TGeoPoint& own);
  double Km(const TGeoPoint& worked) const { return Km(TSphericalPoint::Of(worked)); }
  double Km(const TSphericalPoint& worked) const;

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

// A locator packed into 32 bits, for the many contacts of a log: its places in the grid. 0 for a
// text that is no locator.
std::uint32_t PackedLocator(std::string_view locator);

// The points of the contacts from one locator to many, packed: the same as LocatorPoints. Whether
// a number of points is right is told from tables (of the sines and cosines of every latitude a
// centre can have, the cosines of every difference of longitude between two centres and those
// of every whole km), and the distance reckoned in full only for a cosine within a hair of a
// whole km's, or for points that are wrong.
class TPointsFrom {
 public:
  explicit TPointsFrom(std::uint32_t own);  // a packed locator, not 0
  std::uint32_t Points(std::uint32_t worked) const;
  bool Earns(std::uint32_t worked, std::uint64_t points) const;

 private:
  TDistanceFrom from_;
  double sine_;
  double cosine_;
  std::int32_t longitude_;  // in 24ths of a degree east of 180 W
};

}  // namespace logwer
