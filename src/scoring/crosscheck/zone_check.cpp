// The received zones of the contacts with stations that sent no log, held against the zones
// cty.dat gives those stations.
#include "scoring/crosscheck/zone_check.h"

#include <algorithm>

#include "scoring/countries/call_place.h"

namespace logwer {

bool ChecksZones(const TContestDefinition& definition) {
  return std::any_of(definition.Fields.begin(), definition.Fields.end(),
                     [](const TExchangeField& field) { return field.Check != TFieldCheck::kNone; });
}

TZoneMismatches CheckReceivedZones(const std::vector<TParsedLog>& logs,
                                   const TContestDefinition& definition, TNameTable& names,
                                   const TCountryTable& countries, TCrossCheck& check) {
  TZoneMismatches mismatches;
  if (!ChecksZones(definition)) {
    return mismatches;
  }
  TNameCache cache(names);
  TCallPlaces places(&countries, cache);
  const std::size_t sentSlots = definition.Layout.Sent.size();
  // The field a received slot holds with a choice.
  auto fieldOf = [&](std::size_t slot, std::uint8_t choice) -> const TExchangeField& {
    const TExchangeField& named = definition.Fields[definition.Layout.Received[slot - sentSlots]];
    return named.IsChoice() ? definition.Fields[named.Choices[choice].Field] : named;
  };
  for (std::size_t log = 0; log < logs.size(); ++log) {
    const TContactList& list = logs[log].Contacts;
    for (std::size_t i = 0; i < list.Contacts.size(); ++i) {
      const TContactIndex index = check.IndexOf(log, i);
      const TContactClass contactClass = check.Classes[index];
      if (contactClass != TContactClass::kUnique && contactClass != TContactClass::kNoLogCounted) {
        continue;
      }
      for (std::size_t slot = sentSlots; slot < list.Slots; ++slot) {
        const TExchangeField& field = fieldOf(slot, list.ChoicesOf(i)[slot]);
        const TExchangeKey key = list.KeysOf(i)[slot];
        if (field.Check == TFieldCheck::kNone || key == kNoKey) {
          continue;
        }
        const std::string_view call = names.Text(list.Contacts[i].WorkedCall);
        const TCallPlace place = places.PlaceOf(call);
        if (place.Country == kNoName) {
          continue;
        }
        const bool cq = field.Check == TFieldCheck::kCqZone;
        const int own = cq ? place.CqZone : place.ItuZone;
        const TCountryZones* country = countries.ZonesOf(names.Text(place.Country));
        const auto received = static_cast<int>(std::min<TExchangeKey>(key - 1, 1000));
        const bool accepted =
            received == own ||
            (country != nullptr && (cq ? country->HasCq(received) : country->HasItu(received)));
        if (accepted) {
          continue;
        }
        TZoneMismatch mismatch;
        mismatch.Slot = slot;
        mismatch.Received = key - 1;
        for (int zone = 1; zone <= (cq ? 40 : 90); ++zone) {
          if (zone == own ||
              (country != nullptr && (cq ? country->HasCq(zone) : country->HasItu(zone)))) {
            mismatch.Zones.push_back(zone);
          }
        }
        check.Classes[index] = TContactClass::kBustedExchange;
        check.Marks[index] &= static_cast<std::uint8_t>(~TCrossCheck::kCounts);
        mismatches.emplace(index, std::move(mismatch));
        break;
      }
    }
  }
  return mismatches;
}

}  // namespace logwer
