// Which of a station's logs counts: the one written last, ties to the later file name.
#include "scoring/logs/superseded_logs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace logwer {
namespace {

struct TFile {
  const char* Name;
  TNameId Call;  // kNoName: no call; 99: a rejected file
  std::int64_t Written;
  const char* EdiBand = nullptr;  // an EDI log's band, its PBand read as CATEGORY-BAND
};

struct TSupersededCase {
  const char* Name;
  std::vector<TFile> Files;
  std::vector<const char*> SupersededBy;  // by file, "" for none
};

TEST(SupersededLogsTest, KeepsTheLogOfEachStationWrittenLast) {
  const TSupersededCase cases[] = {
      {"OneLogEach", {{"a.cbr", 1, 5}, {"b.cbr", 2, 1}}, {"", ""}},
      {"TheLaterCounts", {{"a.cbr", 1, 5}, {"b.log", 1, 9}}, {"b.log", ""}},
      {"WhateverItsName", {{"a.cbr", 1, 9}, {"b.log", 1, 5}}, {"", "a.cbr"}},
      {"TiesGoToTheLaterName", {{"b.cbr", 1, 5}, {"a.cbr", 1, 5}}, {"", "b.cbr"}},
      {"ThreeOfOneStation",
       {{"x1.cbr", 1, 1}, {"x2.cbr", 1, 3}, {"x3.cbr", 1, 2}, {"y.cbr", 2, 0}},
       {"x2.cbr", "", "x2.cbr", ""}},
      {"RejectedFilesAndLogsWithoutACallStandAside",
       {{"a.cbr", 99, 9}, {"b.cbr", kNoName, 9}, {"c.cbr", kNoName, 1}, {"d.cbr", 1, 1}},
       {"", "", "", ""}},
      // One EDI file a band: a station's bands all count, a band's file sent again replaces it.
      {"EdiLogsOfTwoBands", {{"a.edi", 1, 5, "2M"}, {"a_432.edi", 1, 9, "432"}}, {"", ""}},
      {"AnEdiLogSentAgainForItsBand",
       {{"a.edi", 1, 5, "2M"}, {"a2.edi", 1, 9, "2M"}, {"a_432.edi", 1, 1, "432"}},
       {"a2.edi", "", ""}},
  };
  for (const TSupersededCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TParsedLog> logs;
    for (const TFile& file : c.Files) {
      TParsedLog log;
      log.FileName = file.Name;
      log.CallId = file.Call == 99 ? kNoName : file.Call;
      log.Rejection = file.Call == 99 ? TRejection::kNotCabrillo : TRejection::kNone;
      log.ModifiedTime = file.Written;
      if (file.EdiBand != nullptr) {
        log.Tags.push_back({"PBAND", file.EdiBand, 1});
        log.Tags.push_back({"CATEGORY-BAND", file.EdiBand, 1});
      }
      logs.push_back(std::move(log));
    }
    MarkSupersededLogs(logs);
    std::vector<std::string> supersededBy;
    for (const TParsedLog& log : logs) {
      supersededBy.push_back(
          log.SupersededBy == TParsedLog::kNotSuperseded ? "" : logs[log.SupersededBy].FileName);
    }
    EXPECT_EQ(supersededBy, std::vector<std::string>(c.SupersededBy.begin(), c.SupersededBy.end()));
  }
}

}  // namespace
}  // namespace logwer
