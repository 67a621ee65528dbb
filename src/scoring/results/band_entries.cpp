// A station's EDI logs of several bands gathered into one entry.
#include "scoring/results/band_entries.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace logwer {

std::vector<std::size_t> BandEntryLeads(const TContestDefinition& definition,
                                        const std::vector<TParsedLog>& logs) {
  std::vector<std::size_t> lead(logs.size());
  for (std::size_t log = 0; log < logs.size(); ++log) {
    lead[log] = log;
  }
  const auto& by = definition.ResultsBy;
  if (std::find(by.begin(), by.end(), "CATEGORY-BAND") != by.end()) {
    return lead;  // each band a table of its own
  }
  // A station's EDI logs (their PBand gave a CATEGORY-BAND), by call, in the order of the names.
  std::map<std::string, std::vector<std::size_t>> byCall;
  for (std::size_t log = 0; log < logs.size(); ++log) {
    const TParsedLog& parsed = logs[log];
    if (parsed.Rejection == TRejection::kNone && !parsed.Call.empty() &&
        parsed.Tag("PBAND") != nullptr && parsed.Tag("CATEGORY-BAND") != nullptr) {
      byCall[parsed.Call].push_back(log);
    }
  }
  for (auto& [call, station] : byCall) {
    std::sort(station.begin(), station.end(),
              [&](std::size_t a, std::size_t b) { return logs[a].FileName < logs[b].FileName; });
    std::map<std::string, std::size_t> bands;
    bool apart = false;
    for (const std::size_t log : station) {
      apart = apart || !bands.emplace(logs[log].Tag("CATEGORY-BAND")->Value, log).second;
    }
    if (apart) {
      continue;  // a band twice: logs sent again, judged one by one
    }
    for (const std::size_t log : station) {
      lead[log] = station.front();
    }
  }
  return lead;
}

}  // namespace logwer
