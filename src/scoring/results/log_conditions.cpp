// The conditions on a whole log, judged on its tags, its station's place and what it sends.
#include "scoring/results/log_conditions.h"

#include <algorithm>

#include "checking/text/ascii_text.h"

namespace logwer {

namespace {

template <typename T, typename U>
bool Within(const std::vector<T>& list, const U& value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool LogConditionHolds(const TLogCondition& condition, const TParsedLog& log,
                       const TLogFacts& facts, std::string_view category) {
  for (const TTagCondition& tag : condition.Tags) {
    const THeaderTag* header = log.Tag(tag.Tag);
    if (header == nullptr || !Within(tag.Values, UpperCased(header->Value))) {
      return false;
    }
  }
  const TCallPlace& own = facts.Own;
  if ((!condition.OwnCountries.empty() &&
       (facts.Prefix.empty() || !Within(condition.OwnCountries, facts.Prefix))) ||
      !Within(condition.OwnContinents, ContinentNameOf(own.Continent)) ||
      !Within(condition.OwnCqZones, int{own.CqZone}) ||
      !Within(condition.OwnItuZones, int{own.ItuZone})) {
    return false;
  }
  for (const TFieldValueCondition& sent : condition.Sent) {
    const std::string& value = facts.Sent[sent.Field];
    if (value.empty() || !Within(sent.Values, value)) {
      return false;
    }
  }
  return Within(condition.Categories, std::string(category));
}

bool LogConditionsApply(const TLogCondition& when, const std::optional<TLogCondition>& unless,
                        const TParsedLog& log, const TLogFacts& facts, std::string_view category) {
  return LogConditionHolds(when, log, facts, category) &&
         !(unless && LogConditionHolds(*unless, log, facts, category));
}

}  // namespace logwer
