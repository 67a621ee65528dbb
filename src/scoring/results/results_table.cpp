// The categories ordered by the definition's lists, and the logs within them by score.
#include "scoring/results/results_table.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "checking/text/ascii_text.h"
#include "scoring/results/log_conditions.h"

namespace logwer {

namespace {

constexpr std::string_view kCheckLog = "CHECKLOG";

// Where a value stands among its tag's: its place in the permitted list, after which come the
// values not listed, then none at all.
struct TValueOrder {
  std::size_t Listed = 0;
  std::string Value;
  bool operator<(const TValueOrder& other) const {
    return std::tie(Listed, Value) < std::tie(other.Listed, other.Value);
  }
};

}  // namespace

std::string CategoryName(const TResultsCategory& category) {
  std::string name;
  for (const std::string& value : category.Values) {
    if (!name.empty()) {
      name += ' ';
    }
    name += value.empty() ? "-" : value;
  }
  return name;
}

std::vector<TResultsCategory> RankResults(const TContestDefinition& definition,
                                          const std::vector<TParsedLog>& logs,
                                          const std::vector<TLogScore>& scores,
                                          const std::vector<std::size_t>* entryLeads) {
  std::map<std::vector<TValueOrder>, TResultsCategory> byCategory;
  for (std::size_t log = 0; log < logs.size(); ++log) {
    if (logs[log].Rejection != TRejection::kNone ||
        logs[log].SupersededBy != TParsedLog::kNotSuperseded ||
        (entryLeads != nullptr && (*entryLeads)[log] != log)) {
      continue;
    }
    std::vector<TValueOrder> key;
    std::vector<std::string> values;
    if (!definition.NamedCategories.empty()) {
      // The first of the contest's categories that takes the log; after them the logs none takes.
      const std::vector<TNamedCategory>& named = definition.NamedCategories;
      const auto taking = std::find_if(named.begin(), named.end(), [&](const TNamedCategory& c) {
        return LogConditionsApply(c.When, c.Unless, logs[log], scores[log].Facts, "");
      });
      const std::string name = taking == named.end() ? "" : taking->Name;
      key.push_back({static_cast<std::size_t>(taking - named.begin()), name});
      values.push_back(name);
    }
    for (const std::string& tag : definition.ResultsBy) {
      const THeaderTag* header = logs[log].Tag(tag);
      std::string value = header == nullptr ? "" : UpperCased(header->Value);
      std::size_t listed =
          value.empty() ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(-2);
      if (const TCategoryTag* category = definition.CategoryTag(tag)) {
        const auto at = std::find(category->Values.begin(), category->Values.end(), value);
        if (at != category->Values.end()) {
          listed = static_cast<std::size_t>(at - category->Values.begin());
        }
      }
      key.push_back({listed, value});
      values.push_back(std::move(value));
    }
    TResultsCategory& category = byCategory[key];
    category.Unclassified = !definition.NamedCategories.empty() &&
                            key.front().Listed == definition.NamedCategories.size();
    category.Values = std::move(values);
    category.Logs.push_back({log, std::nullopt});
  }
  std::vector<TResultsCategory> categories;
  for (auto& [key, category] : byCategory) {
    RankLogs(category.Logs, logs, scores);
    categories.push_back(std::move(category));
  }
  return categories;
}

bool IsCheckLog(const TParsedLog& log) {
  for (const char* tag : {"CATEGORY-OPERATOR", "CATEGORY"}) {
    const THeaderTag* header = log.Tag(tag);
    if (header != nullptr && SameIgnoringCase(header->Value, kCheckLog)) {
      return true;
    }
  }
  return false;
}

void RankLogs(std::vector<TRankedLog>& ranked, const std::vector<TParsedLog>& logs,
              const std::vector<TLogScore>& scores) {
  std::sort(ranked.begin(), ranked.end(), [&](const TRankedLog& a, const TRankedLog& b) {
    const bool aChecks = IsCheckLog(logs[a.Log]);
    const bool bChecks = IsCheckLog(logs[b.Log]);
    const std::uint64_t aScore = scores[a.Log].Score;
    const std::uint64_t bScore = scores[b.Log].Score;
    return std::tie(aChecks, bScore, logs[a.Log].Call, logs[a.Log].FileName) <
           std::tie(bChecks, aScore, logs[b.Log].Call, logs[b.Log].FileName);
  });
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    if (IsCheckLog(logs[ranked[i].Log])) {
      break;
    }
    const bool tied = i > 0 && scores[ranked[i - 1].Log].Score == scores[ranked[i].Log].Score;
    ranked[i].Place = tied ? ranked[i - 1].Place : static_cast<std::uint32_t>(i + 1);
  }
}

}  // namespace logwer
