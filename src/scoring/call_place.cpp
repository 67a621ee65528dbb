#include "scoring/call_place.h"

#include <array>

namespace logwer {

namespace {

constexpr std::array<std::string_view, 7> kContinentNames = {"EU", "AS", "AF", "NA",
                                                             "SA", "OC", "AN"};

std::size_t SlotOf(TNameId id, std::size_t size) {
  return (id * 0x9E3779B1u) & (size - 1);
}

}  // namespace

TContinent ContinentNamed(std::string_view name) {
  for (std::size_t i = 0; i < kContinentNames.size(); ++i) {
    if (name == kContinentNames[i]) {
      return static_cast<TContinent>(i + 1);
    }
  }
  return TContinent::kNone;
}

void TCallPlaces::Grow() {
  std::vector<TEntry> old(entries_.size() * 2);
  old.swap(entries_);
  for (const TEntry& entry : old) {
    if (entry.Id != kNoName) {
      std::size_t at = SlotOf(entry.Id, entries_.size());
      while (entries_[at].Id != kNoName) {
        at = (at + 1) & (entries_.size() - 1);
      }
      entries_[at] = entry;
    }
  }
}

TCallPlace TCallPlaces::Of(TNameId id, std::string_view call) {
  if (table_ == nullptr) {
    return TCallPlace{};
  }
  std::size_t at = SlotOf(id, entries_.size());
  while (entries_[at].Id != kNoName) {
    if (entries_[at].Id == id) {
      return entries_[at].Place;
    }
    at = (at + 1) & (entries_.size() - 1);
  }
  TCallPlace place;
  if (const std::optional<TCallLocation> location = table_->Locate(call)) {
    place.Country = names_.Intern(location->Prefix);
    place.Continent = ContinentNamed(location->Continent);
    place.CqZone = static_cast<std::uint8_t>(location->CqZone);
    place.ItuZone = static_cast<std::uint8_t>(location->ItuZone);
  }
  if ((used_ + 1) * 2 > entries_.size()) {
    Grow();
    at = SlotOf(id, entries_.size());
    while (entries_[at].Id != kNoName) {
      at = (at + 1) & (entries_.size() - 1);
    }
  }
  entries_[at] = TEntry{id, place};
  ++used_;
  return place;
}

}  // namespace logwer
