#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "scoring/country_table.h"
#include "scoring/name_table.h"

namespace logwer {

enum class TContinent : std::uint8_t { kNone, kEU, kAS, kAF, kNA, kSA, kOC, kAN };

// The continent of cty.dat's two letters (EU, AS, ...); kNone for anything else.
TContinent ContinentNamed(std::string_view name);

// Where a call is, in the few bytes a run keeps for every station: its country as the id of the
// country's primary prefix ("SP") in the run's name table, its continent and zones. Country
// kNoName: cty.dat places the call nowhere (an unknown prefix, /MM, /AM).
struct TCallPlace {
  TNameId Country = kNoName;
  TContinent Continent = TContinent::kNone;
  std::uint8_t CqZone = 0;
  std::uint8_t ItuZone = 0;
};

// One thread's look-ups of call places, each call looked up in cty.dat once: the same calls
// recur in log after log. Without a table every call is at no place.
class TCallPlaces {
 public:
  TCallPlaces(const TCountryTable* table, TNameCache& names) : table_(table), names_(names) {}

  // The place of an upper-case call whose id in the run's name table is id.
  TCallPlace Of(TNameId id, std::string_view call);

 private:
  struct TEntry {
    TNameId Id = kNoName;
    TCallPlace Place;
  };
  void Grow();

  const TCountryTable* table_;
  TNameCache& names_;
  std::vector<TEntry> entries_ = std::vector<TEntry>(1024);  // an open hash table by id
  std::size_t used_ = 0;
};

}  // namespace logwer
