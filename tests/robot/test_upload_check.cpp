// What the robot makes of an upload before it keeps anything: the call and address given, the
// file a log of that call, and what its check found.
#include <gtest/gtest.h>

#include <string>

#include "robot/upload_check.h"
#include "scoring/run/contest_inputs.h"

namespace logwer {
namespace {

constexpr std::size_t kMaxSize = 10000;

const std::string kLog =
    "START-OF-LOG: 3.0\r\n"
    "CALLSIGN: SP1AAA\r\n"
    "CATEGORY-OPERATOR: SINGLE-OP\r\n"
    "CATEGORY-BAND: 80M\r\n"
    "CLAIMED-SCORE: 2\r\n"
    "QSO: 3512 CW 2009-01-04 1502 SP1AAA        599 001KR  SP2BBB        599 004GD\r\n"
    "QSO: 3515 CW 2009-01-04 1510 SP1AAA        599 002KR  SP3CCC        599 011PZ\r\n"
    "QSO: 3516 CW 2009-01-04 1511 SP1AAA        599 003KR  SP3CCC        599 012PZ\r\n"
    "QSO: 3517 CW 2009-01-04 1512 SP1AAA        599 004KR  SP4DDD        5 013PZ\r\n"
    "END-OF-LOG:\r\n";

class UploadCheck : public ::testing::Test {
 protected:
  TUploadJudgement Judge(std::string_view call, std::string_view bytes,
                         std::string_view email = "op@example.pl") {
    return JudgeUpload(call, email, bytes, kMaxSize, definition_, nullptr);
  }
  const TContestDefinition definition_ = LoadContestDefinition(std::nullopt);
};

TEST_F(UploadCheck, TakesALogOfTheCallGivenWithWhatItsCheckFound) {
  const TUploadJudgement judgement = Judge(" sp1aaa ", kLog, " op@example.pl ");
  ASSERT_EQ(judgement.Refusal, TRefusal::kNone);
  EXPECT_EQ(judgement.Call, "SP1AAA");
  EXPECT_EQ(judgement.Email, "op@example.pl");
  EXPECT_EQ(judgement.FileName, "SP1AAA.log");
  EXPECT_EQ(judgement.Category, "SINGLE-OP 80M");
  EXPECT_EQ(judgement.Log.Contacts.Contacts.size(), 4u);
  EXPECT_EQ(judgement.Log.ClaimedScore, 2u);
  // The dupe of SP3CCC and the report of one digit, each with its line.
  ASSERT_EQ(judgement.Log.Findings.size(), 2u);
  EXPECT_EQ(judgement.Log.Findings[0].Line, 8u);
  EXPECT_EQ(judgement.Log.Findings[1].Line, 9u);
  // The stations worked, for the logs wanted: not SP4DDD, whose line the check refused.
  EXPECT_EQ(judgement.WorkedCalls, (std::vector<std::string>{"SP2BBB", "SP3CCC"}));
}

TEST_F(UploadCheck, NamesTheFileAsLogwerScoreNamesAReport) {
  std::string portable = kLog;
  for (std::size_t at; (at = portable.find("SP1AAA ")) != std::string::npos;) {
    portable.replace(at, 7, "SP1AAA/P ");
  }
  portable.replace(portable.find("CALLSIGN: SP1AAA"), 16, "CALLSIGN: SP1AAA/P");
  EXPECT_EQ(Judge("sp1aaa/p", portable).FileName, "SP1AAA-P.log");
}

TEST_F(UploadCheck, RefusesWithTheReason) {
  const std::string adif = "<ADIF_VER:5>3.1.0 <EOH>\n<CALL:6>SP2BBB <EOR>\n";
  const std::string noCallsign = "START-OF-LOG: 3.0\nCATEGORY-OPERATOR: SINGLE-OP\nEND-OF-LOG:\n";
  struct TCase {
    std::string Call;
    std::string Email;
    std::string Bytes;
    TRefusal Refusal;
  };
  const TCase cases[] = {
      {"", "op@example.pl", kLog, TRefusal::kBadCall},
      {"SP1A A", "op@example.pl", kLog, TRefusal::kBadCall},
      {"../../etc/passwd", "op@example.pl", kLog, TRefusal::kBadCall},
      {"SP1AAA.log", "op@example.pl", kLog, TRefusal::kBadCall},
      {"/SP1AAA", "op@example.pl", kLog, TRefusal::kBadCall},
      {"SPAAA", "op@example.pl", kLog, TRefusal::kBadCall},
      {"SP1AAA", "", kLog, TRefusal::kBadEmail},
      {"SP1AAA", "op", kLog, TRefusal::kBadEmail},
      {"SP1AAA", "op@example", kLog, TRefusal::kBadEmail},
      {"SP1AAA", "op@@example.pl", kLog, TRefusal::kBadEmail},
      {"SP1AAA", "op @example.pl", kLog, TRefusal::kBadEmail},
      {"SP1AAA", "<op@example.pl>", kLog, TRefusal::kBadEmail},
      {"SP1AAA", "op@example.pl", "", TRefusal::kNoFile},
      {"SP1AAA", "op@example.pl", std::string(kMaxSize + 1, 'x'), TRefusal::kTooLarge},
      {"SP1AAA", "op@example.pl", "   \r\n", TRefusal::kNotALog},
      {"SP1AAA", "op@example.pl", "Dear organiser,\nmy log follows.\n", TRefusal::kNotALog},
      {"SP1AAA", "op@example.pl", noCallsign, TRefusal::kNoCall},
      {"SP2BBB", "op@example.pl", kLog, TRefusal::kOtherCall},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Judge(c.Call, c.Bytes, c.Email).Refusal, c.Refusal) << c.Call << " " << c.Email;
  }
  const TUploadJudgement other = Judge("sp2bbb", kLog);
  EXPECT_EQ(other.LogCall, "SP1AAA");
  // An ADIF log is a log where the definition maps ADIF's fields (the generic one does), and
  // refused with that reason where it does not.
  EXPECT_EQ(Judge("SP1AAA", adif).Refusal, TRefusal::kNone);
  TContestDefinition cabrilloOnly = definition_;
  cabrilloOnly.Adif.reset();
  const TUploadJudgement refused =
      JudgeUpload("SP1AAA", "op@example.pl", adif, kMaxSize, cabrilloOnly, nullptr);
  EXPECT_EQ(refused.Refusal, TRefusal::kNotALog);
  EXPECT_EQ(refused.Rejection, TRejection::kNoAdifMapping);
}

TEST_F(UploadCheck, TakesTheOwnCallOfTheQsoLinesWithoutACallsign) {
  std::string log = kLog;
  log.erase(log.find("CALLSIGN: SP1AAA\r\n"), 18);
  const TUploadJudgement judgement = Judge("SP1AAA", log);
  EXPECT_EQ(judgement.Refusal, TRefusal::kNone);
  EXPECT_EQ(Judge("SP9ZZZ", log).Refusal, TRefusal::kOtherCall);
}

TEST_F(UploadCheck, ReadsALogInUtf16AsTheFolderCheckDoes) {
  std::string utf16 = "\xFF\xFE";
  for (const char c : kLog) {
    utf16 += c;
    utf16 += '\0';
  }
  const TUploadJudgement judgement = Judge("SP1AAA", utf16);
  EXPECT_EQ(judgement.Refusal, TRefusal::kNone);
  EXPECT_EQ(judgement.Log.Contacts.Contacts.size(), 4u);
}

}  // namespace
}  // namespace logwer
