// The rankings' tables: each log's value of every part, its group, and its place there.
#include "scoring/results/rankings.h"

#include <map>
#include <tuple>

#include "checking/text/ascii_text.h"
#include "scoring/results/log_conditions.h"

namespace logwer {

std::string ContinentTitle(TContinent continent, bool polish) {
  switch (continent) {
    case TContinent::kNone:
      break;
    case TContinent::kEU:
      return polish ? "Europa" : "Europe";
    case TContinent::kAS:
      return polish ? "Azja" : "Asia";
    case TContinent::kAF:
      return polish ? "Afryka" : "Africa";
    case TContinent::kNA:
      return polish ? "Ameryka Północna" : "North America";
    case TContinent::kSA:
      return polish ? "Ameryka Południowa" : "South America";
    case TContinent::kOC:
      return "Oceania";
    case TContinent::kAN:
      return polish ? "Antarktyda" : "Antarctica";
  }
  return {};
}

std::vector<TRankingTable> RankRankings(const TContestDefinition& definition,
                                        const std::vector<TParsedLog>& logs,
                                        const std::vector<TLogScore>& scores,
                                        const std::vector<TResultsCategory>& categories,
                                        bool polish) {
  // Each log's category: its index among the categories and its name.
  std::vector<std::size_t> categoryOf(logs.size(), categories.size());
  for (std::size_t c = 0; c < categories.size(); ++c) {
    for (const TRankedLog& ranked : categories[c].Logs) {
      categoryOf[ranked.Log] = c;
    }
  }
  std::vector<TRankingTable> tables;
  for (std::size_t r = 0; r < definition.Rankings.size(); ++r) {
    const TRanking& ranking = definition.Rankings[r];
    // Groups by their category's index, then their values.
    std::map<std::tuple<std::size_t, std::vector<std::string>>, TRankingGroup> groups;
    for (std::size_t log = 0; log < logs.size(); ++log) {
      if (categoryOf[log] == categories.size() || IsCheckLog(logs[log]) ||
          categories[categoryOf[log]].Unclassified) {
        continue;
      }
      const TResultsCategory& category = categories[categoryOf[log]];
      const std::string categoryName = CategoryName(category);
      const TLogFacts& facts = scores[log].Facts;
      if (!LogConditionsApply(ranking.When, ranking.Unless, logs[log], facts, categoryName)) {
        continue;
      }
      std::vector<std::string> values;
      std::vector<std::string> sorted;  // the values as the groups are ordered
      std::size_t order = 0;
      for (const TRankingKey& key : ranking.By) {
        std::string value;
        switch (key.Part) {
          case TRankingPart::kCategory:
            value = categoryName;
            order = categoryOf[log];
            break;
          case TRankingPart::kCountry:
            value = facts.Country;
            break;
          case TRankingPart::kContinent:
            value = ContinentTitle(facts.Own.Continent, polish);
            break;
          case TRankingPart::kCqZone:
          case TRankingPart::kItuZone: {
            const int zone =
                key.Part == TRankingPart::kCqZone ? facts.Own.CqZone : facts.Own.ItuZone;
            value = zone == 0 ? "" : std::to_string(zone);
            break;
          }
          case TRankingPart::kTag:
            if (const THeaderTag* header = logs[log].Tag(key.Tag)) {
              value = UpperCased(header->Value);
            }
            break;
          case TRankingPart::kSentField:
            value = facts.Sent[key.Field];
            break;
        }
        if (value.empty()) {
          break;
        }
        // Zones and numbers sent in the order of their numbers (at most ten digits).
        const bool number = key.Part == TRankingPart::kCqZone ||
                            key.Part == TRankingPart::kItuZone ||
                            (key.Part == TRankingPart::kSentField &&
                             definition.Fields[key.Field].Compare == TCompareRule::kNumber);
        sorted.push_back(number && value.size() < 10 ? std::string(10 - value.size(), '0') + value
                                                     : value);
        values.push_back(std::move(value));
      }
      if (values.size() != ranking.By.size()) {
        continue;  // without a value for every part
      }
      TRankingGroup& group = groups[{order, sorted}];
      group.Values = values;
      group.Logs.push_back({log, std::nullopt});
    }
    TRankingTable table;
    table.Ranking = r;
    for (auto& [key, group] : groups) {
      RankLogs(group.Logs, logs, scores);
      table.Groups.push_back(std::move(group));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace logwer
