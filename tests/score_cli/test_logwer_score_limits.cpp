// logwer-score under a bound on its memory, on a contest that makes every contact a candidate of
// thousands of others.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/program_run_posix.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::RunProgram;
using testing::TChildSetup;
using testing::TRunResult;
using testing::TTempFolder;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr int kContacts = 8000;

bool UnderSanitizers() {
#ifdef LOGWER_SANITIZED
  return true;
#else
  return false;
#endif
}

// Repeats count after a minute, and two logs' times of one contact may differ by a day.
constexpr const char* kWideContest = R"(name = "Wide"
[qso]
sent = ["rst", "serial"]
received = ["rst", "serial"]
[field.rst]
pattern = '\d{2,3}'
compare = "ignore"
[field.serial]
pattern = '\d{1,5}'
compare = "number"
[dupes]
repeat-after = 1
[cross-check]
tolerance = 1440
)";

// A log of kContacts contacts with the other station, a minute apart over five and a half days.
std::string Log(const std::string& own, const std::string& other) {
  std::string text = "START-OF-LOG: 3.0\r\nCALLSIGN: " + own + "\r\n";
  for (int i = 0; i < kContacts; ++i) {
    const int day = 16 + i / 1440;
    const int hour = i % 1440 / 60;
    const int minute = i % 60;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2024-03-%02d %02d%02d", day, hour, minute);
    const std::string serial = std::to_string(i + 1);
    text += "QSO: 3510 CW " + std::string(stamp) + " " + own + " 599 " + serial + " " + other +
            " 599 " + serial + "\r\n";
  }
  return text + "END-OF-LOG:\r\n";
}

// Every contact has some 2,880 candidates: the run keeps a few readings of each and says how many
// more there were, so that its memory and its crosscheck.json grow with the contacts alone.
TEST(LogwerScoreLimits, ThousandsOfCandidatesForEachContactStayWithinABoundedMemory) {
  const TTempFolder scratch;
  scratch.MakeFolder("logs");
  scratch.Write("logs/SP1AAA.cbr", Log("SP1AAA", "SP2BBB"));
  scratch.Write("logs/SP2BBB.cbr", Log("SP2BBB", "SP1AAA"));
  scratch.Write("wide.toml", kWideContest);
  TChildSetup setup;
  setup.Limits.emplace_back(RLIMIT_AS, UnderSanitizers() ? RLIM_INFINITY : 256 * kMiB);
  const TRunResult result = RunProgram(scratch, LOGWER_SCORE_PROGRAM,
                                       {"--contest", scratch.PathOf("wide.toml"), "--lang", "en",
                                        "--out", scratch.PathOf("out"), scratch.PathOf("logs")},
                                       setup);
  ASSERT_EQ(result.ExitStatus, 0) << result.Errors;
  EXPECT_NE(result.Output.find("contacts: 16000, counted: 16000."), std::string::npos)
      << result.Output;
  const std::string json = scratch.Read("out/crosscheck.json");
  // Every contact matched with its twin, four other readings beside it, and the count of the
  // rest: some hundreds of bytes a contact.
  EXPECT_LT(json.size(), std::size_t{2 * kContacts} * 1024);
  EXPECT_NE(json.find("{\"line\":3,\"class\":\"confirmed\",\"matched\":{\"file\":\"SP2BBB.cbr\","
                      "\"line\":3},\"undecidable\":true,\"readings\":["),
            std::string::npos);
  // A contact a day from either end: 2,880 candidates but its partner, four of them told.
  EXPECT_NE(json.find("\"more-readings\":2876}"), std::string::npos);
}

}  // namespace
}  // namespace logwer
