// The reading of when and unless: every part a condition may name, checked against the fields
// and values the definition has.
#include "scoring/definition/condition_reader.h"

#include <algorithm>

#include "checking/text/ascii_text.h"
#include "scoring/definition/field_values.h"

namespace logwer::definition_keys {

namespace {

// A condition on the station that sends a value: { country = [...], continent = [...] }.
// An "unless" that names nothing would hold for everyone and take out all it stands beside.
const toml::table& ConditionTable(const TDefinitionSource& source, const toml::node& node,
                                  std::string_view key) {
  const toml::table& table = Table(source, node, key);
  if (key == "unless" && table.empty()) {
    source.Fail(node, "\"unless\" must name a condition");
  }
  return table;
}

// Zones, one or a list: CQ zones 1 to 40, ITU zones 1 to 90.
std::vector<int> Zones(const TDefinitionSource& source, const toml::node& node,
                       std::string_view key, int most) {
  std::vector<int> zones;
  auto zone = [&](const toml::node& item) {
    zones.push_back(static_cast<int>(WholeNumber(source, item, key, 1, most)));
  };
  if (const auto* array = node.as_array()) {
    for (const toml::node& item : *array) {
      zone(item);
    }
  } else {
    zone(node);
  }
  if (zones.empty()) {
    source.Fail(node, Quoted(key) + " must name at least one zone");
  }
  return zones;
}

// A field a condition names, on one side of the exchange (or on both), as a plain field whose
// values are compared: a choice stands for several fields, and a field never compared has no
// value to hold a condition on.
std::size_t ConditionField(const TDefinitionSource& source, const TContestDefinition& definition,
                           const TTextItem& name, std::string_view key, bool sent, bool received) {
  std::size_t field = definition.Fields.size();
  for (std::size_t f = 0; f < definition.Fields.size(); ++f) {
    if (definition.Fields[f].Name == name.Text) {
      field = f;
    }
  }
  if (field == definition.Fields.size()) {
    source.Fail(name.Line, Quoted(key) + " names the field " + Quoted(name.Text) +
                               ", which no [field." + name.Text + "] defines");
  }
  const TExchangeField& exchange = definition.Fields[field];
  if (exchange.IsChoice()) {
    source.Fail(name.Line, Quoted(key) + " names " + Quoted(name.Text) +
                               ", which chooses among fields: name the field it chooses");
  }
  if (exchange.Compare == TCompareRule::kIgnore) {
    source.Fail(name.Line, Quoted(key) + " names " + Quoted(name.Text) +
                               ", whose values are never compared (compare = \"ignore\")");
  }
  const bool inSent = !definition.SlotsOf(field, false).empty();
  const bool inReceived = !definition.SlotsOf(field, true).empty();
  if ((sent && !inSent) || (received && !inReceived)) {
    const char* side = sent && received ? "both the sent and the received exchange"
                       : sent           ? "the sent exchange"
                                        : "the received exchange";
    source.Fail(name.Line,
                Quoted(key) + " names " + Quoted(name.Text) + ", which is no field of " + side);
  }
  return field;
}

// A value a condition names, as the field compares it; one the field never takes could never
// hold.
std::string ConditionValue(const TDefinitionSource& source, const TExchangeField& field,
                           const toml::node& node, std::string_view key) {
  TTextItem item;
  if (const auto* integer = node.as_integer()) {
    item = {std::to_string(integer->get()), LineOf(node)};
  } else {
    item = {Text(source, node, key), LineOf(node)};
  }
  const std::string value = FieldValue(source, item);
  if (!FieldTakes(field, value)) {
    source.Fail(item.Line, "the field " + Quoted(field.Name) + " never holds " + Quoted(item.Text) +
                               ", which " + Quoted(key) + " names");
  }
  return ComparedText(field, value);
}

// { field = value, field = [values] }: values of one side's exchange.
std::vector<TFieldValueCondition> FieldValues(const TDefinitionSource& source,
                                              const TContestDefinition& definition,
                                              const toml::node& node, std::string_view key,
                                              bool received) {
  TKeys keys(source, Table(source, node, key), Quoted(key));
  std::vector<TFieldValueCondition> conditions;
  for (const auto& [name, values] : keys.All()) {
    TFieldValueCondition condition;
    condition.Field =
        ConditionField(source, definition, {name, LineOf(*values)}, key, !received, received);
    const TExchangeField& field = definition.Fields[condition.Field];
    if (const auto* array = values->as_array()) {
      for (const toml::node& value : *array) {
        condition.Values.push_back(ConditionValue(source, field, value, key));
      }
      if (condition.Values.empty()) {
        source.Fail(*values, Quoted(key) + " must name at least one value of " + Quoted(name) +
                                 "; " + Quoted(std::string(key) + "-has") + " asks for any value");
      }
    } else {
      condition.Values.push_back(ConditionValue(source, field, *values, key));
    }
    conditions.push_back(std::move(condition));
  }
  if (conditions.empty()) {
    source.Fail(node, Quoted(key) + " must name a field");
  }
  return conditions;
}

// A list of fields, each on the sides given.
std::vector<std::size_t> FieldList(const TDefinitionSource& source,
                                   const TContestDefinition& definition, const toml::node& node,
                                   std::string_view key, bool sent, bool received) {
  std::vector<std::size_t> fields;
  for (const TTextItem& item : TextList(source, node, key)) {
    fields.push_back(ConditionField(source, definition, item, key, sent, received));
  }
  if (fields.empty()) {
    source.Fail(node, Quoted(key) + " must name a field");
  }
  return fields;
}

// Fields with any value: [{ Field, {} }].
std::vector<TFieldValueCondition> FieldsHeld(const TDefinitionSource& source,
                                             const TContestDefinition& definition,
                                             const toml::node& node, std::string_view key,
                                             bool received) {
  std::vector<TFieldValueCondition> conditions;
  for (const std::size_t field : FieldList(source, definition, node, key, !received, received)) {
    conditions.push_back({field, {}});
  }
  return conditions;
}

// A header tag's condition: its value, or one of a list, letter case ignored; when the contest
// permits the tag a few values, a value it does not permit could never hold.
TTagCondition TagCondition(const TDefinitionSource& source, const TContestDefinition& definition,
                           std::string_view tag, const toml::node& node) {
  TTagCondition condition;
  condition.Tag = UpperCased(tag);
  const TCategoryTag* permitted = definition.CategoryTag(condition.Tag);
  for (const TTextItem& item : TextList(source, node, tag)) {
    std::string value = UpperCased(item.Text);
    if (permitted != nullptr && std::find(permitted->Values.begin(), permitted->Values.end(),
                                          value) == permitted->Values.end()) {
      source.Fail(item.Line, Quoted(tag) + " is never " + Quoted(item.Text) +
                                 ": [categories.permitted] does not permit it");
    }
    condition.Values.push_back(std::move(value));
  }
  if (condition.Values.empty()) {
    source.Fail(node, Quoted(tag) + " must name at least one value");
  }
  return condition;
}

// The keys of table that are header tags (CATEGORY-...), each taken from keys.
std::vector<TTagCondition> TagsOf(const TDefinitionSource& source,
                                  const TContestDefinition& definition, const toml::table& table,
                                  TKeys& keys) {
  std::vector<std::pair<std::size_t, TTagCondition>> tags;
  for (const auto& [key, node] : table) {
    if (IsCategoryTag(UpperCased(key.str()))) {
      keys.Take(key.str());
      tags.emplace_back(LineOf(node), TagCondition(source, definition, key.str(), node));
    }
  }
  // In the order of the file.
  std::stable_sort(tags.begin(), tags.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TTagCondition> conditions;
  for (auto& [line, tag] : tags) {
    conditions.push_back(std::move(tag));
  }
  return conditions;
}

}  // namespace

bool IsCategoryTag(std::string_view tag) {
  return tag == "CATEGORY" || tag.starts_with("CATEGORY-");
}

TSenderCondition SenderCondition(const TDefinitionSource& source, const toml::node& node,
                                 std::string_view key) {
  TKeys keys(source, ConditionTable(source, node, key), Quoted(key));
  TSenderCondition condition;
  if (const toml::node* countries = keys.Take("country")) {
    condition.Countries = Countries(source, *countries, "country");
  }
  if (const toml::node* continents = keys.Take("continent")) {
    condition.Continents = Continents(source, *continents, "continent");
  }
  keys.Finish();
  return condition;
}

TContactCondition ContactCondition(const TDefinitionSource& source, const toml::node& node,
                                   std::string_view key, const TContestDefinition& definition) {
  TKeys keys(source, ConditionTable(source, node, key), Quoted(key));
  TContactCondition condition;
  if (const toml::node* value = keys.Take("own-country")) {
    condition.OwnCountries = Countries(source, *value, "own-country");
  }
  if (const toml::node* value = keys.Take("worked-country")) {
    condition.WorkedCountries = Countries(source, *value, "worked-country");
  }
  if (const toml::node* value = keys.Take("own-continent")) {
    condition.OwnContinents = Continents(source, *value, "own-continent");
  }
  if (const toml::node* value = keys.Take("worked-continent")) {
    condition.WorkedContinents = Continents(source, *value, "worked-continent");
  }
  if (const toml::node* value = keys.Take("band")) {
    condition.Bands = Bands(source, *value, "band");
  }
  if (const toml::node* value = keys.Take("mode")) {
    condition.Modes = Modes(source, *value, "mode");
  }
  if (const toml::node* value = keys.Take("relation")) {
    condition.Relation = OneOf<TRelation>(source, *value, "relation",
                                          {{"same-country", TRelation::kSameCountry},
                                           {"other-country", TRelation::kOtherCountry},
                                           {"same-continent", TRelation::kSameContinent},
                                           {"other-continent", TRelation::kOtherContinent},
                                           {"same-cq-zone", TRelation::kSameCqZone},
                                           {"other-cq-zone", TRelation::kOtherCqZone},
                                           {"same-itu-zone", TRelation::kSameItuZone},
                                           {"other-itu-zone", TRelation::kOtherItuZone}});
  }
  using TZones = std::pair<std::string_view, std::vector<int>*>;
  for (const auto& [zoneKey, zones] : {TZones{"own-cq-zone", &condition.OwnCqZones},
                                       TZones{"worked-cq-zone", &condition.WorkedCqZones},
                                       TZones{"own-itu-zone", &condition.OwnItuZones},
                                       TZones{"worked-itu-zone", &condition.WorkedItuZones}}) {
    if (const toml::node* value = keys.Take(zoneKey)) {
      *zones =
          Zones(source, *value, zoneKey, zoneKey.find("cq") != std::string_view::npos ? 40 : 90);
    }
  }
  if (const toml::node* value = keys.Take("sent")) {
    condition.Sent = FieldValues(source, definition, *value, "sent", false);
  }
  if (const toml::node* value = keys.Take("received")) {
    condition.Received = FieldValues(source, definition, *value, "received", true);
  }
  if (const toml::node* value = keys.Take("sent-has")) {
    for (TFieldValueCondition& held : FieldsHeld(source, definition, *value, "sent-has", false)) {
      condition.Sent.push_back(std::move(held));
    }
  }
  if (const toml::node* value = keys.Take("received-has")) {
    for (TFieldValueCondition& held :
         FieldsHeld(source, definition, *value, "received-has", true)) {
      condition.Received.push_back(std::move(held));
    }
  }
  if (const toml::node* value = keys.Take("same")) {
    condition.Same = FieldList(source, definition, *value, "same", true, true);
  }
  if (const toml::node* value = keys.Take("different")) {
    condition.Different = FieldList(source, definition, *value, "different", true, true);
  }
  keys.Finish();
  return condition;
}

std::optional<TContactCondition> OptionalContactCondition(const TDefinitionSource& source,
                                                          TKeys& keys, std::string_view key,
                                                          const TContestDefinition& definition) {
  if (const toml::node* node = keys.Take(key)) {
    return ContactCondition(source, *node, key, definition);
  }
  return std::nullopt;
}

TLogCondition LogCondition(const TDefinitionSource& source, const toml::node& node,
                           std::string_view key, const TContestDefinition& definition,
                           bool categories) {
  const toml::table& table = ConditionTable(source, node, key);
  TKeys keys(source, table, Quoted(key));
  TLogCondition condition;
  condition.Tags = TagsOf(source, definition, table, keys);
  if (const toml::node* value = keys.Take("own-country")) {
    condition.OwnCountries = Countries(source, *value, "own-country");
  }
  if (const toml::node* value = keys.Take("own-continent")) {
    condition.OwnContinents = Continents(source, *value, "own-continent");
  }
  if (const toml::node* value = keys.Take("own-cq-zone")) {
    condition.OwnCqZones = Zones(source, *value, "own-cq-zone", 40);
  }
  if (const toml::node* value = keys.Take("own-itu-zone")) {
    condition.OwnItuZones = Zones(source, *value, "own-itu-zone", 90);
  }
  if (const toml::node* value = keys.Take("sent")) {
    condition.Sent = FieldValues(source, definition, *value, "sent", false);
  }
  if (const toml::node* value = keys.Take("sent-has")) {
    for (TFieldValueCondition& held : FieldsHeld(source, definition, *value, "sent-has", false)) {
      condition.Sent.push_back(std::move(held));
    }
  }
  if (const toml::node* value = categories ? keys.Take("in-category") : nullptr) {
    for (const TTextItem& item : TextList(source, *value, "in-category")) {
      const auto named =
          std::find_if(definition.NamedCategories.begin(), definition.NamedCategories.end(),
                       [&](const TNamedCategory& category) { return category.Name == item.Text; });
      if (named == definition.NamedCategories.end()) {
        source.Fail(item.Line, "\"in-category\" names " + Quoted(item.Text) +
                                   ", which no [[category]] is called");
      }
      condition.Categories.push_back(item.Text);
    }
  }
  keys.Finish();
  return condition;
}

std::vector<TTagCondition> TagConditions(const TDefinitionSource& source, const toml::node& node,
                                         std::string_view key,
                                         const TContestDefinition& definition) {
  const toml::table& table = ConditionTable(source, node, key);
  TKeys keys(source, table, Quoted(key));
  std::vector<TTagCondition> tags = TagsOf(source, definition, table, keys);
  keys.Finish();
  if (tags.empty()) {
    source.Fail(node, Quoted(key) + " must name a CATEGORY-... tag");
  }
  return tags;
}

}  // namespace logwer::definition_keys
