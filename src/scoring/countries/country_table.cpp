// The country table built from cty.dat's entries, and its look-ups: a whole call first, then the
// longest prefix of the part that says where the station is.
#include "scoring/countries/country_table.h"

#include <algorithm>
#include <utility>

#include "scoring/countries/call_form.h"
#include "scoring/data_files/data_file_text.h"
#include "scoring/data_files/source_error.h"

namespace logwer {

namespace {

// Files each alias of one kind (whole calls, or prefixes) into its map, settling an alias that
// the file lists more than once.
class TAliasFiler {
 public:
  // Room is made for the aliases of the kind the file holds, so that the maps never grow.
  TAliasFiler(const TCountryFile& file, const std::string& fileName, bool wholeCalls,
              TStringMap<TCountryPlacement>& map)
      : file_(file), fileName_(fileName), map_(map) {
    const auto count =
        std::count_if(file.Aliases.begin(), file.Aliases.end(),
                      [&](const TCountryAlias& a) { return a.WholeCall == wholeCalls; });
    map_.reserve(static_cast<std::size_t>(count));
    firstLines_.reserve(static_cast<std::size_t>(count));
  }

  void File(const TCountryAlias& alias) {
    const auto [at, added] = map_.try_emplace(alias.Text, alias.Placement);
    const auto [lineAt, lineAdded] = firstLines_.try_emplace(alias.Text, alias.Line);
    if (added) {
      return;
    }
    const TCountryPlacement& before = at->second;
    const TCountryEntity& beforeEntity = file_.Entities[before.Entity];
    const TCountryEntity& entity = file_.Entities[alias.Placement.Entity];
    const std::string firstLine = std::to_string(lineAt->second);
    if (before.Entity == alias.Placement.Entity) {
      if (before == alias.Placement) {
        return;
      }
      Fail(alias, "\"" + alias.Text + "\" is listed twice for " + entity.Country +
                      " with other zones or continent (first at line " + firstLine + ")");
    }
    // A WAE entity cut out of a DXCC entity shares some of its calls; the WAE one is the finer.
    if (beforeEntity.WaeOnly != entity.WaeOnly) {
      if (entity.WaeOnly) {
        at->second = alias.Placement;
        lineAt->second = alias.Line;
      }
      return;
    }
    Fail(alias, "\"" + alias.Text + "\" is listed for both " + beforeEntity.Country + " (line " +
                    firstLine + ") and " + entity.Country);
  }

 private:
  [[noreturn]] void Fail(const TCountryAlias& alias, const std::string& message) const {
    throw ESourceError(fileName_, alias.Line, message);
  }

  const TCountryFile& file_;
  const std::string& fileName_;
  TStringMap<TCountryPlacement>& map_;
  TStringMap<std::size_t> firstLines_;
};

}  // namespace

TCountryTable TCountryTable::FromFile(const std::string& path, TCountryList list) {
  return FromText(ReadDataFile(path), path, list);
}

TCountryTable TCountryTable::FromText(std::string_view text, const std::string& fileName,
                                      TCountryList list) {
  const TCountryFile file = ReadCountryFile(text, fileName);
  TCountryTable table;
  table.entities_.reserve(file.Entities.size());
  for (const TCountryEntity& entity : file.Entities) {
    table.entities_.push_back({entity.Country, entity.Prefix});
  }
  table.zones_.resize(file.Entities.size());
  auto addZones = [&](const TCountryPlacement& placement) {
    TCountryZones& zones = table.zones_[placement.Entity];
    if (placement.CqZone > 0 && placement.CqZone < 64) {
      zones.Cq |= std::uint64_t{1} << placement.CqZone;
    }
    if (placement.ItuZone > 0 && placement.ItuZone < 128) {
      zones.Itu[placement.ItuZone / 64] |= std::uint64_t{1} << (placement.ItuZone % 64);
    }
  };
  for (std::uint32_t e = 0; e < file.Entities.size(); ++e) {
    addZones(file.Entities[e].Home);
    table.entityOfPrefix_.try_emplace(file.Entities[e].Prefix, e);
  }
  TStringMap<TCountryPlacement> prefixes;
  TAliasFiler wholeCalls(file, fileName, true, table.wholeCalls_);
  TAliasFiler prefixFiler(file, fileName, false, prefixes);
  for (const TCountryAlias& alias : file.Aliases) {
    if (list == TCountryList::kDxcc && file.Entities[alias.Placement.Entity].WaeOnly) {
      continue;
    }
    (alias.WholeCall ? wholeCalls : prefixFiler).File(alias);
    addZones(alias.Placement);
  }
  table.wholeCallFilter_ = THashFilter(table.wholeCalls_.size());
  for (const auto& wholeCall : table.wholeCalls_) {
    table.wholeCallFilter_.Add(TStringViewHash{}(wholeCall.first));
  }
  table.prefixPlacements_.reserve(prefixes.size());
  for (const auto& [prefix, placement] : prefixes) {
    table.prefixes_.Add(prefix, static_cast<std::uint32_t>(table.prefixPlacements_.size()));
    table.prefixPlacements_.push_back(placement);
  }
  table.prefixes_.ShrinkToFit();
  return table;
}

const TCountryPlacement* TCountryTable::FindWholeCall(std::string_view call) const {
  if (!wholeCallFilter_.MayHold(TStringViewHash{}(call))) {
    return nullptr;
  }
  const auto found = wholeCalls_.find(call);
  return found == wholeCalls_.end() ? nullptr : &found->second;
}

const TCountryPlacement* TCountryTable::FindLongestPrefix(std::string_view text) const {
  const std::uint32_t found = prefixes_.LongestPrefixOf(text);
  return found == TPrefixTrie::kNone ? nullptr : &prefixPlacements_[found];
}

TCallLocation TCountryTable::LocationOf(const TCountryPlacement& placement) const {
  const TEntityName& entity = entities_[placement.Entity];
  return {entity.Country, entity.Prefix, std::string(kContinentCodes[placement.Continent]),
          placement.CqZone, placement.ItuZone};
}

std::optional<std::string_view> TCountryTable::CountryNamed(std::string_view primaryPrefix) const {
  const auto found = entityOfPrefix_.find(primaryPrefix);
  if (found == entityOfPrefix_.end()) {
    return std::nullopt;
  }
  return entities_[found->second].Country;
}

const TCountryZones* TCountryTable::ZonesOf(std::string_view primaryPrefix) const {
  const auto found = entityOfPrefix_.find(primaryPrefix);
  return found == entityOfPrefix_.end() ? nullptr : &zones_[found->second];
}

std::optional<TCallLocation> TCountryTable::Locate(std::string_view call) const {
  const TCountryPlacement* placement = FindWholeCall(call);
  if (placement == nullptr) {
    if (call.find('/') == std::string_view::npos) {
      placement = FindLongestPrefix(call);
    } else {
      const TCallForm form = ReadCallForm(call);
      if (!form.NamesAPlace) {
        return std::nullopt;
      }
      if (form.WholeCall != call) {
        placement = FindWholeCall(form.WholeCall);
      }
      if (placement == nullptr) {
        placement = FindLongestPrefix(form.PrefixSource);
      }
    }
  }
  if (placement == nullptr) {
    return std::nullopt;
  }
  return LocationOf(*placement);
}

}  // namespace logwer
