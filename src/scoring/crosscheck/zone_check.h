// The received zones checked against cty.dat where no log tells what was sent: a contact with a
// station that sent no log (a unique, or one that enough logs show) whose received CQ or ITU zone
// is none of the zones cty.dat gives that station is a busted exchange. The zones a station may
// send are the one cty.dat gives its call (its own entry, or its prefix's overrides) and every
// zone of its country, since a station in a country of several zones sends its own. A station
// cty.dat places nowhere is not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "scoring/countries/country_table.h"
#include "scoring/crosscheck/cross_check.h"
#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/tables/name_table.h"

namespace logwer {

struct TZoneMismatch {
  std::size_t Slot = 0;        // the received slot, among all the contact's slots
  std::uint32_t Received = 0;  // the zone received
  std::vector<int> Zones;      // the zones cty.dat gives the station
};
using TZoneMismatches = std::unordered_map<TContactIndex, TZoneMismatch>;

// Reclasses the contacts so found as busted exchanges that do not count, and says why.
TZoneMismatches CheckReceivedZones(const std::vector<TParsedLog>& logs,
                                   const TContestDefinition& definition, TNameTable& names,
                                   const TCountryTable& countries, TCrossCheck& check);

// Whether the definition checks any received zone.
bool ChecksZones(const TContestDefinition& definition);

}  // namespace logwer
