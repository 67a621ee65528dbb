// cty.dat read into its entities and their aliases, every fault of the file named with its line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logwer {

// The continents as cty.dat writes them; a continent is kept as its index here.
inline constexpr std::array<std::string_view, 7> kContinentCodes = {"AF", "AN", "AS", "EU",
                                                                    "NA", "OC", "SA"};

// Where cty.dat puts the calls one entry stands for: an entity with its zones and continent, each
// possibly changed for this entry alone.
struct TCountryPlacement {
  std::uint32_t Entity = 0;  // index into TCountryFile::Entities
  std::uint8_t CqZone = 0;
  std::uint8_t ItuZone = 0;
  std::uint8_t Continent = 0;  // index into kContinentCodes

  bool operator==(const TCountryPlacement&) const = default;
};

struct TCountryEntity {
  std::string Country;
  std::string Prefix;    // the primary prefix without its '*'
  bool WaeOnly = false;  // the '*': an entity of the WAE list, not of DXCC
  TCountryPlacement Home;
  std::size_t Line = 0;
};

// One prefix or, with '=', one whole call, with the overrides written after it applied.
struct TCountryAlias {
  std::string Text;  // without the '=' and the overrides
  bool WholeCall = false;
  TCountryPlacement Placement;
  std::size_t Line = 0;
};

struct TCountryFile {
  std::vector<TCountryEntity> Entities;
  std::vector<TCountryAlias> Aliases;
};

// Reads cty.dat's country file format. Each entity is a line of eight fields, each ended by ':'
// (name, CQ zone, ITU zone, continent, latitude, longitude, offset from UTC, primary prefix, a '*'
// before it marking an entity of the WAE list), followed by its prefixes and whole calls, separated
// by commas or line ends and ended by ';'. After an alias may stand, in any order, a CQ zone
// "(14)", an ITU zone "[28]", a continent "{EU}", a position "<52.2/-21.0>" and an offset "~-1.0~";
// the last two are checked but not kept. Raises ESourceError naming fileName and the line for
// anything else: a field that is not what it should be, an unclosed or repeated override, a list
// without its ';', a file without a single entity.
TCountryFile ReadCountryFile(std::string_view text, const std::string& fileName);

}  // namespace logwer
