// The reading of [[category]] and [[ranking]]: names, conditions and what a ranking groups by.
#include "scoring/definition/category_reader.h"

#include <algorithm>

#include "checking/text/ascii_text.h"
#include "scoring/definition/condition_reader.h"

namespace logwer::definition_keys {

namespace {

// A ranking's part: "category", "country", "continent", "cq-zone", "itu-zone", a CATEGORY-... tag
// or "sent:FIELD", the value the station sends in a field.
TRankingKey RankingKey(const TDefinitionSource& source, const TContestDefinition& definition,
                       const TTextItem& item) {
  TRankingKey key;
  const std::string upper = UpperCased(item.Text);
  if (item.Text == "category") {
    key.Part = TRankingPart::kCategory;
  } else if (item.Text == "country") {
    key.Part = TRankingPart::kCountry;
  } else if (item.Text == "continent") {
    key.Part = TRankingPart::kContinent;
  } else if (item.Text == "cq-zone") {
    key.Part = TRankingPart::kCqZone;
  } else if (item.Text == "itu-zone") {
    key.Part = TRankingPart::kItuZone;
  } else if (IsCategoryTag(upper)) {
    key.Part = TRankingPart::kTag;
    key.Tag = upper;
  } else if (item.Text.starts_with("sent:")) {
    key.Part = TRankingPart::kSentField;
    const std::string name = item.Text.substr(5);
    const auto found =
        std::find_if(definition.Fields.begin(), definition.Fields.end(),
                     [&](const TExchangeField& field) { return field.Name == name; });
    if (found == definition.Fields.end()) {
      source.Fail(item.Line, "\"by\" names the field " + Quoted(name) + ", which no [field." +
                                 name + "] defines");
    }
    key.Field = static_cast<std::size_t>(found - definition.Fields.begin());
    if (found->IsChoice() || found->Compare == TCompareRule::kIgnore ||
        definition.SlotsOf(key.Field, false).empty()) {
      source.Fail(item.Line, "\"by\" names " + Quoted(name) +
                                 ", which is no plain field of the sent exchange whose values "
                                 "are compared");
    }
  } else {
    source.Fail(item.Line,
                "\"by\" takes category, country, continent, cq-zone, itu-zone, a "
                "CATEGORY-... tag or sent:FIELD, not " +
                    Quoted(item.Text));
  }
  return key;
}

}  // namespace

void ReadNamedCategories(const TDefinitionSource& source, const toml::node& node,
                         TContestDefinition& definition) {
  if (!definition.ResultsBy.empty()) {
    source.Fail(node,
                "[[category]] names the contest's categories, and [categories] results-by "
                "makes them of tags: give one or the other");
  }
  for (const toml::table* table : Tables(source, node, "category")) {
    TKeys keys(source, *table, "a [[category]]");
    TNamedCategory category;
    category.Line = keys.Line();
    category.Name = ShownText(source, keys.Require("name"), "name");
    if (category.Name.empty()) {
      source.Fail(keys.Line(), "a category's \"name\" may not be empty");
    }
    for (const TNamedCategory& earlier : definition.NamedCategories) {
      if (earlier.Name == category.Name) {
        source.Fail(keys.Line(), "two categories are called " + Quoted(category.Name) +
                                     " (the first on line " + std::to_string(earlier.Line) + ")");
      }
    }
    if (const toml::node* when = keys.Take("when")) {
      category.When = LogCondition(source, *when, "when", definition, false);
    }
    if (const toml::node* unless = keys.Take("unless")) {
      category.Unless = LogCondition(source, *unless, "unless", definition, false);
    }
    keys.Finish();
    definition.NamedCategories.push_back(std::move(category));
  }
}

void ReadRankings(const TDefinitionSource& source, const toml::node& node,
                  TContestDefinition& definition) {
  for (const toml::table* table : Tables(source, node, "ranking")) {
    TKeys keys(source, *table, "a [[ranking]]");
    TRanking ranking;
    ranking.Name = ShownText(source, keys.Require("name"), "name");
    if (ranking.Name.empty()) {
      source.Fail(keys.Line(), "a ranking's \"name\" may not be empty");
    }
    const toml::node& by = keys.Require("by");
    for (const TTextItem& item : TextList(source, by, "by")) {
      ranking.By.push_back(RankingKey(source, definition, item));
    }
    if (ranking.By.empty()) {
      source.Fail(by, "\"by\" must name what the ranking groups the logs by");
    }
    const toml::node* when = keys.Take("when");
    const toml::node* unless = keys.Take("unless");
    if (when != nullptr) {
      ranking.When = LogCondition(source, *when, "when", definition, true);
    }
    if (unless != nullptr) {
      ranking.Unless = LogCondition(source, *unless, "unless", definition, true);
    }
    keys.Finish();
    // By the category alone, of every log, it would be the categories' own tables again.
    if (when == nullptr && unless == nullptr &&
        std::all_of(ranking.By.begin(), ranking.By.end(),
                    [](const TRankingKey& key) { return key.Part == TRankingPart::kCategory; })) {
      source.Fail(by,
                  "a ranking of every log by the category alone is the categories' own "
                  "tables");
    }
    definition.Rankings.push_back(std::move(ranking));
  }
}

}  // namespace logwer::definition_keys
