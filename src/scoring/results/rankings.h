// The rankings beside the categories' tables ([[ranking]]): the logs each takes, grouped by its
// parts (category, continent, country, zone, a tag, a value sent) and ranked within each group,
// as the categories are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"
#include "scoring/results/log_score.h"
#include "scoring/results/results_table.h"

namespace logwer {

struct TRankingGroup {
  std::vector<std::string> Values;  // one for each part of the ranking's By
  std::vector<TRankedLog> Logs;
};

struct TRankingTable {
  std::size_t Ranking = 0;  // index into TContestDefinition::Rankings
  std::vector<TRankingGroup> Groups;
};

// One table for each ranking of the definition. A log stands in a ranking when its When holds and
// its Unless does not, and it has a value for every part (a station cty.dat places nowhere has no
// country); check logs, logs that none of the contest's categories takes and rejected files stand
// in none. Groups come in the order of their
// categories, then of their values (zones and numbers sent by their numbers); a value of a part is
// written as the results show it (a continent by its name in the language, a country by cty.dat's).
std::vector<TRankingTable> RankRankings(const TContestDefinition& definition,
                                        const std::vector<TParsedLog>& logs,
                                        const std::vector<TLogScore>& scores,
                                        const std::vector<TResultsCategory>& categories,
                                        bool polish);

// The continent's name: Europe, or Europa in Polish.
std::string ContinentTitle(TContinent continent, bool polish);

}  // namespace logwer
