// The categories ordered by the definition's lists, and the logs within them by score.
#include "scoring/results/results_table.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "checking/text/ascii_text.h"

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
        (entryLeads != nullptr && (*entryLeads)[log] != log)) {
      continue;
    }
    std::vector<TValueOrder> key;
    std::vector<std::string> values;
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
    category.Values = std::move(values);
    category.Logs.push_back({log, std::nullopt});
  }
  std::vector<TResultsCategory> categories;
  for (auto& [key, category] : byCategory) {
    auto checkLog = [&](const TRankedLog& ranked) {
      for (const char* tag : {"CATEGORY-OPERATOR", "CATEGORY"}) {
        const THeaderTag* header = logs[ranked.Log].Tag(tag);
        if (header != nullptr && SameIgnoringCase(header->Value, kCheckLog)) {
          return true;
        }
      }
      return false;
    };
    std::sort(category.Logs.begin(), category.Logs.end(),
              [&](const TRankedLog& a, const TRankedLog& b) {
                const bool aChecks = checkLog(a);
                const bool bChecks = checkLog(b);
                const std::uint64_t aScore = scores[a.Log].Score;
                const std::uint64_t bScore = scores[b.Log].Score;
                return std::tie(aChecks, bScore, logs[a.Log].Call, logs[a.Log].FileName) <
                       std::tie(bChecks, aScore, logs[b.Log].Call, logs[b.Log].FileName);
              });
    for (std::size_t i = 0; i < category.Logs.size(); ++i) {
      TRankedLog& ranked = category.Logs[i];
      if (checkLog(ranked)) {
        break;
      }
      const bool tied = i > 0 && scores[category.Logs[i - 1].Log].Score == scores[ranked.Log].Score;
      ranked.Place = tied ? category.Logs[i - 1].Place : static_cast<std::uint32_t>(i + 1);
    }
    categories.push_back(std::move(category));
  }
  return categories;
}

}  // namespace logwer
