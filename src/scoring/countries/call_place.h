// A call's place in a few bytes, and one thread's cache of the places of the calls it has seen,
// since the same calls recur in log after log.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scoring/countries/country_table.h"
#include "scoring/tables/name_table.h"

namespace logwer {

enum class TContinent : std::uint8_t { kNone, kEU, kAS, kAF, kNA, kSA, kOC, kAN };

// The continent of cty.dat's two letters (EU, AS, ...); kNone for anything else.
TContinent ContinentNamed(std::string_view name);
// The two letters of a continent; empty for kNone.
std::string_view ContinentNameOf(TContinent continent);

// Where a call is, in the few bytes a run keeps for every station: its country as the id of the
// country's primary prefix ("SP") in the run's name table, its continent and zones. Country
// kNoName: cty.dat places the call nowhere (an unknown prefix, /MM, /AM).
struct TCallPlace {
  TNameId Country = kNoName;
  TContinent Continent = TContinent::kNone;
  std::uint8_t CqZone = 0;
  std::uint8_t ItuZone = 0;
};

// One thread's look-ups of the calls of QSO lines: each call's id in the run's name table (its
// text upper-cased) and its place by cty.dat, found once for each way a call is written and then
// kept, since the same calls recur in log after log. It grows with the calls it is asked about
// (some tens of bytes each). Without a country table every call is at no place.
class TCallPlaces {
 public:
  TCallPlaces(const TCountryTable* table, TNameCache& names);

  // call as a log writes it, in any letter case.
  TNameId IdOf(std::string_view call) { return Find(call).Id; }
  TCallPlace PlaceOf(std::string_view call);

 private:
  static constexpr std::size_t kLongest = 18;
  struct TEntry {
    TNameId Id = kNoName;
    TCallPlace Place;
    bool HasPlace = false;
    std::uint8_t Size = 0;
    std::array<char, kLongest> Bytes{};
  };
  TEntry& Find(std::string_view call);
  void Grow();

  const TCountryTable* table_;
  TNameCache& names_;
  std::vector<TEntry> entries_;  // an open hash table by the call's bytes
  std::size_t used_ = 0;
  TEntry longCall_;       // a call too long for the table, looked up every time
  std::size_t last_ = 0;  // the entry found last: a line's worked call is asked for twice
};

}  // namespace logwer
