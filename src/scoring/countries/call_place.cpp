// The continents by name, and the places cache: an open table of calls that grows as it fills.
#include "scoring/countries/call_place.h"

#include <cstring>

#include "checking/text/ascii_text.h"
#include "checking/text/byte_text.h"

namespace logwer {

namespace {

constexpr std::array<std::string_view, 7> kContinentNames = {"EU", "AS", "AF", "NA",
                                                             "SA", "OC", "AN"};

}  // namespace

TContinent ContinentNamed(std::string_view name) {
  for (std::size_t i = 0; i < kContinentNames.size(); ++i) {
    if (name == kContinentNames[i]) {
      return static_cast<TContinent>(i + 1);
    }
  }
  return TContinent::kNone;
}

std::string_view ContinentNameOf(TContinent continent) {
  const auto index = static_cast<std::size_t>(continent);
  return index == 0 || index > kContinentNames.size() ? std::string_view()
                                                      : kContinentNames[index - 1];
}

TCallPlaces::TCallPlaces(const TCountryTable* table, TNameCache& names)
    : table_(table), names_(names), entries_(1024) {}

void TCallPlaces::Grow() {
  std::vector<TEntry> old(entries_.size() * 2);
  old.swap(entries_);
  const std::size_t mask = entries_.size() - 1;
  for (const TEntry& entry : old) {
    if (entry.Id != kNoName) {
      std::size_t at = TextHash({entry.Bytes.data(), entry.Size}) & mask;
      while (entries_[at].Id != kNoName) {
        at = (at + 1) & mask;
      }
      entries_[at] = entry;
    }
  }
}

TCallPlaces::TEntry& TCallPlaces::Find(std::string_view call) {
  if (call.size() > kLongest) {
    longCall_ = TEntry{};
    longCall_.Id = names_.Intern(UpperCased(call));
    return longCall_;
  }
  const TEntry& last = entries_[last_];
  if (last.Id != kNoName && SameBytes({last.Bytes.data(), last.Size}, call)) {
    return entries_[last_];
  }
  std::size_t mask = entries_.size() - 1;
  std::size_t at = TextHash(call) & mask;
  while (entries_[at].Id != kNoName) {
    const TEntry& entry = entries_[at];
    if (entry.Size == call.size() &&
        std::memcmp(entry.Bytes.data(), call.data(), call.size()) == 0) {
      last_ = at;
      return entries_[at];
    }
    at = (at + 1) & mask;
  }
  if ((used_ + 1) * 2 > entries_.size()) {
    Grow();
    mask = entries_.size() - 1;
    at = TextHash(call) & mask;
    while (entries_[at].Id != kNoName) {
      at = (at + 1) & mask;
    }
  }
  TEntry& entry = entries_[at];
  entry.Size = static_cast<std::uint8_t>(call.size());
  std::memcpy(entry.Bytes.data(), call.data(), call.size());
  std::array<char, kLongest> upper{};
  for (std::size_t i = 0; i < call.size(); ++i) {
    upper[i] = AsciiUpper(call[i]);
  }
  entry.Id = names_.Intern({upper.data(), call.size()});
  ++used_;
  last_ = at;
  return entry;
}

TCallPlace TCallPlaces::PlaceOf(std::string_view call) {
  TEntry& entry = Find(call);
  if (!entry.HasPlace) {
    entry.HasPlace = true;
    if (table_ != nullptr) {
      if (const std::optional<TCallLocation> location =
              table_->Locate(names_.Table().Text(entry.Id))) {
        entry.Place.Country = names_.Intern(location->Prefix);
        entry.Place.Continent = ContinentNamed(location->Continent);
        entry.Place.CqZone = static_cast<std::uint8_t>(location->CqZone);
        entry.Place.ItuZone = static_cast<std::uint8_t>(location->ItuZone);
      }
    }
  }
  return entry.Place;
}

}  // namespace logwer
