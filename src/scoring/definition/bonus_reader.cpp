// The reading of [[bonus]]: its points, and the stations or the multiplier it pays for.
#include "scoring/definition/bonus_reader.h"

#include <algorithm>

#include "checking/text/ascii_text.h"
#include "scoring/countries/call_sign.h"
#include "scoring/definition/condition_reader.h"

namespace logwer::definition_keys {

void ReadBonuses(const TDefinitionSource& source, const toml::node& node,
                 TContestDefinition& definition) {
  for (const toml::table* table : Tables(source, node, "bonus")) {
    TKeys keys(source, *table, "a [[bonus]]");
    TBonus bonus;
    bonus.Name = Text(source, keys.Require("name"), "name");
    bonus.Points = static_cast<std::uint32_t>(
        WholeNumber(source, keys.Require("points"), "points", 1, 1000000));
    const toml::node* calls = keys.Take("calls");
    const toml::node* multiplier = keys.Take("multiplier");
    if ((calls == nullptr) == (multiplier == nullptr)) {
      source.Fail(keys.Line(),
                  "a [[bonus]] needs \"calls\" (the bonus stations) or "
                  "\"multiplier\" (a bonus for each of its values), not both");
    }
    if (calls != nullptr) {
      for (const TTextItem& item : TextList(source, *calls, "calls")) {
        std::string call = UpperCased(item.Text);
        if (!IsCallSign(call)) {
          source.Fail(item.Line, "the bonus station " + Quoted(item.Text) + " is no call sign");
        }
        bonus.Calls.push_back(std::move(call));
      }
      if (bonus.Calls.empty()) {
        source.Fail(*calls, "\"calls\" must name at least one station");
      }
      if (const toml::node* per = keys.Take("per")) {
        bonus.Per = OneOf<TBonusPer>(source, *per, "per",
                                     {{"contest", TBonusPer::kContest},
                                      {"band", TBonusPer::kBand},
                                      {"band-mode", TBonusPer::kBandMode}});
      }
    } else {
      const std::string name = Text(source, *multiplier, "multiplier");
      const auto found =
          std::find_if(definition.Multipliers.begin(), definition.Multipliers.end(),
                       [&](const TMultiplier& counted) { return counted.Name == name; });
      if (found == definition.Multipliers.end()) {
        source.Fail(*multiplier, "the bonus " + Quoted(bonus.Name) + " names the multiplier " +
                                     Quoted(name) + ", which no [[multiplier]] is called");
      }
      bonus.Multiplier = static_cast<std::size_t>(found - definition.Multipliers.begin());
      // Its values are the multiplier's, counted as it counts them, under its conditions.
      for (const char* own : {"per", "when", "unless"}) {
        if (const toml::node* given = keys.Take(own)) {
          source.Fail(*given,
                      "a multiplier's bonus counts the multiplier's values as it counts "
                      "them: it takes no " +
                          Quoted(own));
        }
      }
    }
    if (calls != nullptr) {
      if (const toml::node* when = keys.Take("when")) {
        bonus.When = ContactCondition(source, *when, "when", definition);
      }
      bonus.Unless = OptionalContactCondition(source, keys, "unless", definition);
    }
    keys.Finish();
    definition.Bonuses.push_back(std::move(bonus));
  }
}

}  // namespace logwer::definition_keys
