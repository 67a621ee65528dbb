// cty.dat as a table that places calls: read once, then asked by every thread of a run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/countries/country_file_reader.h"
#include "scoring/countries/country_list.h"
#include "scoring/countries/prefix_trie.h"
#include "scoring/tables/hash_filter.h"
#include "scoring/tables/string_key_map.h"

namespace logwer {

// Where cty.dat puts a call sign.
struct TCallLocation {
  std::string Country;    // the entity's name as in the file, e.g. "Poland"
  std::string Prefix;     // the entity's primary prefix, e.g. "SP" (without a leading '*')
  std::string Continent;  // "EU", "AS", "AF", "NA", "SA", "OC" or "AN"
  int CqZone = 0;
  int ItuZone = 0;

  bool operator==(const TCallLocation&) const = default;
};

// The zones of a country: those of its own line and of every prefix and call cty.dat lists for
// it (the United States span CQ zones 3, 4 and 5).
struct TCountryZones {
  std::uint64_t Cq = 0;                // bit z for CQ zone z, 1 to 40
  std::array<std::uint64_t, 2> Itu{};  // bit z for ITU zone z, 1 to 90

  bool HasCq(int zone) const { return zone > 0 && zone < 64 && (Cq >> zone & 1) != 0; }
  bool HasItu(int zone) const {
    return zone > 0 && zone < 128 &&
           (Itu[static_cast<std::size_t>(zone / 64)] >> (zone % 64) & 1) != 0;
  }
};

// The countries, continents and zones of cty.dat (country-files.com), read once and then asked
// for the place of call signs, by any number of threads at once.
//
// With the list kDxcc the WAE entities and all their entries are left out, and their calls are
// placed by the entries of the DXCC entity around them, as cty.dat writes it for that use.
//
// A call listed whole ("=SP1NY/MM") is placed by its own entry. Any other is placed by the
// longest listed prefix of the part its slashes say (see TCallForm): SP9XYZ/P by SP9XYZ's,
// DL/SP9XYZ by DL's. An entry's overrides of the zones and the continent hold for the calls it
// places. The entities marked '*' (the WAE list: Sicily, Shetland, the Vienna International
// Centre, ...) count as entities of their own, as in CQ's and DARC's contests: a call or prefix
// that the file lists both for such an entity and for the DXCC entity around it belongs to the
// former.
class TCountryTable {
 public:
  // Raises EInOutError when the file cannot be read, ESourceError (with the file and line) when
  // its content is malformed, or when one call or prefix is listed for two entities of the same
  // list (two DXCC entities, or two WAE ones).
  static TCountryTable FromFile(const std::string& path,
                                TCountryList list = TCountryList::kDxccAndWae);
  static TCountryTable FromText(std::string_view text, const std::string& fileName,
                                TCountryList list = TCountryList::kDxccAndWae);

  // The place of an upper-case call sign; nullopt when no listed prefix matches, or when the call
  // is maritime or aeronautical mobile (/MM, /AM), which count for no entity.
  std::optional<TCallLocation> Locate(std::string_view call) const;

  // The name and the zones of the country whose primary prefix is given (as TCallLocation's
  // Prefix); nothing for a prefix that is no country's.
  std::optional<std::string_view> CountryNamed(std::string_view primaryPrefix) const;
  const TCountryZones* ZonesOf(std::string_view primaryPrefix) const;

 private:
  struct TEntityName {
    std::string Country;
    std::string Prefix;
  };

  TCountryTable() = default;
  const TCountryPlacement* FindWholeCall(std::string_view call) const;
  const TCountryPlacement* FindLongestPrefix(std::string_view text) const;
  TCallLocation LocationOf(const TCountryPlacement& placement) const;

  std::vector<TEntityName> entities_;
  std::vector<TCountryZones> zones_;          // by entity
  TStringMap<std::uint32_t> entityOfPrefix_;  // primary prefix to entity
  TStringMap<TCountryPlacement> wholeCalls_;
  // Most calls are not listed whole: this says so without a look into the map.
  THashFilter wholeCallFilter_;
  TPrefixTrie prefixes_;  // to indices into prefixPlacements_
  std::vector<TCountryPlacement> prefixPlacements_;
};

}  // namespace logwer
