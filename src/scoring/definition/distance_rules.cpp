// The points of a contact in a contest scored by distance: the Handbook's km points times the
// multiple of the contact's band.
#include "scoring/definition/contest_definition.h"
#include "scoring/locators/locator_distance.h"

namespace logwer {

std::optional<std::uint64_t> TDistanceRules::Points(std::optional<TCabrilloBand> band,
                                                    std::string_view own,
                                                    std::string_view worked) const {
  const std::optional<std::uint32_t> km = LocatorPoints(own, worked);
  if (!km) {
    return std::nullopt;
  }
  const std::uint32_t multiple = band ? BandMultiple[static_cast<std::size_t>(*band)] : 1;
  return std::uint64_t{*km} * multiple;
}

}  // namespace logwer
