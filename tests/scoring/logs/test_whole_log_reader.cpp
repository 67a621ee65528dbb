#include "scoring/logs/whole_log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "checking/system/io_error.h"
#include "scoring/country_file_fixture.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/utc_minute.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::TTempFolder;

// A contest small enough to read at a glance, with every rule a finding can break.
constexpr const char* kTestContest = R"(name = "Test"
bands = ["80M", "40M"]
modes = ["CW"]
[[period]]
start = 2025-04-05T15:00:00Z
end = 2025-04-05T17:00:00Z
[qso]
sent = ["rst", "serial"]
received = ["rst", "serial"]
[field.rst]
pattern = '\d{3}'
compare = "ignore"
[field.serial]
pattern = '\d{1,4}'
compare = "number"
[categories]
results-by = ["CATEGORY-OPERATOR"]
[categories.permitted]
CATEGORY-OPERATOR = ["SINGLE-OP", "MULTI-OP"]
)";

// Reads the log's bytes from a file, as a run does.
class TLogFixture {
 public:
  explicit TLogFixture(const std::string& definitionText, const TCountryTable* countries = nullptr)
      : TLogFixture(ParseContestDefinition(definitionText, "test.toml"), countries) {}
  TLogFixture(TContestDefinition definition, const TCountryTable* countries)
      : definition_(std::move(definition)), reader_(definition_, names_, countries) {}

  TParsedLog Read(const std::string& bytes, const std::string& name = "SP1AAA.cbr") {
    folder_.Write(name, bytes);
    return reader_.Read(folder_.Path(), name);
  }
  const TNameTable& Names() const { return names_; }
  const TContestDefinition& Definition() const { return definition_; }

 private:
  TTempFolder folder_;
  TContestDefinition definition_;
  TNameTable names_;
  TWholeLogReader reader_;
};

std::string Lines(std::initializer_list<std::string> lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) {
    text += line + end;
  }
  return text;
}

const char* KindName(TFindingKind kind) {
  switch (kind) {
    case TFindingKind::kNoStartOfLog:
      return "no START-OF-LOG";
    case TFindingKind::kNoEndOfLog:
      return "no END-OF-LOG";
    case TFindingKind::kNoCallsign:
      return "no CALLSIGN";
    case TFindingKind::kMissingCategory:
      return "missing category";
    case TFindingKind::kNotCabrilloLine:
      return "not Cabrillo";
    case TFindingKind::kLineTooLong:
      return "too long";
    case TFindingKind::kCtrlZ:
      return "ctrl-z";
    case TFindingKind::kQsoLineTooLong:
      return "qso too long";
    case TFindingKind::kBadCallsign:
      return "bad CALLSIGN";
    case TFindingKind::kCategoryNotPermitted:
      return "category";
    case TFindingKind::kBadClaimedScore:
      return "claimed score";
    case TFindingKind::kLayoutMismatch:
      return "layout";
    case TFindingKind::kFieldMismatch:
      return "field";
    case TFindingKind::kBadCall:
      return "call";
    case TFindingKind::kUnknownBand:
      return "unknown band";
    case TFindingKind::kBandNotPermitted:
      return "band";
    case TFindingKind::kUnknownMode:
      return "unknown mode";
    case TFindingKind::kModeNotPermitted:
      return "mode";
    case TFindingKind::kBadDate:
      return "date";
    case TFindingKind::kBadTime:
      return "time";
    case TFindingKind::kOutsidePeriods:
      return "outside";
    case TFindingKind::kOwnCallDiffers:
      return "own call";
    case TFindingKind::kDuplicate:
      return "dupe";
    case TFindingKind::kShortLocator:
      return "short locator";
    case TFindingKind::kBadRecordField:
      return "record field";
    case TFindingKind::kNotEdiLine:
      return "not EDI";
    case TFindingKind::kNotEdiRecord:
      return "not a record";
    case TFindingKind::kRecordCountDiffers:
      return "record count";
    case TFindingKind::kClaimedPointsDiffer:
      return "claimed points";
    case TFindingKind::kClaimedMarkDiffers:
      return "claimed mark";
    case TFindingKind::kOwnLocatorChanged:
      return "own locator";
    case TFindingKind::kRecordNotEnded:
      return "record not ended";
    case TFindingKind::kTrailingIgnored:
      return "trailing";
    case TFindingKind::kNoTransmitterId:
      return "no transmitter";
  }
  return "?";
}

// A finding as the tables below write it: "line kind: value", the line left out for the whole
// log's.
std::vector<std::string> Findings(const TParsedLog& log) {
  std::vector<std::string> findings;
  for (const TLogFinding& finding : log.Findings) {
    std::string text = finding.Line == 0 ? "" : std::to_string(finding.Line) + " ";
    text += KindName(finding.Kind);
    if (!finding.Value.empty()) {
      text += ": " + finding.Value;
    }
    findings.push_back(text);
  }
  return findings;
}

const std::string kStart = "START-OF-LOG: 3.0";
const std::string kCall = "CALLSIGN: SP1AAA";
const std::string kCategory = "CATEGORY-OPERATOR: SINGLE-OP";
const std::string kQso = "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4";
const std::string kEnd = "END-OF-LOG:";

TEST(WholeLogReaderTest, ReadsTheHeaderTheContactsAndTheExtraContactsOfALog) {
  TLogFixture fixture(kTestContest);
  const TParsedLog log = fixture.Read(Lines(
      {kStart, "CALLSIGN: sp1aaa", "CONTEST: TEST", kCategory, "CLAIMED-SCORE: 1234",
       "OPERATORS: SP1AAA SP1BBB", "X-CLUB: Klub", "", kQso,
       "QSO:  7012 cw 2025-04-05 1630 SP1AAA 599 002 sq2ccc 579 0012",
       "X-QSO: 3512 CW 2025-04-05 1640 SP1AAA 599 3 SP3DDD 599 9", "SOAPBOX: Thanks: 73", kEnd}));
  EXPECT_EQ(log.Rejection, TRejection::kNone);
  EXPECT_EQ(log.FileName, "SP1AAA.cbr");
  EXPECT_EQ(log.Call, "SP1AAA");
  EXPECT_EQ(fixture.Names().Text(log.CallId), "SP1AAA");
  EXPECT_EQ(log.ClaimedScore, 1234U);
  EXPECT_EQ(log.LineCount, 13U);
  EXPECT_TRUE(log.Findings.empty()) << Findings(log).front();

  std::vector<std::string> tags;
  for (const THeaderTag& tag : log.Tags) {
    tags.push_back(std::to_string(tag.Line) + " " + tag.Tag + "=" + tag.Value);
  }
  EXPECT_EQ(tags,
            (std::vector<std::string>{"1 START-OF-LOG=3.0", "2 CALLSIGN=sp1aaa", "3 CONTEST=TEST",
                                      "4 CATEGORY-OPERATOR=SINGLE-OP", "5 CLAIMED-SCORE=1234",
                                      "6 OPERATORS=SP1AAA SP1BBB", "7 X-CLUB=Klub",
                                      "12 SOAPBOX=Thanks: 73", "13 END-OF-LOG="}));
  ASSERT_NE(log.Tag("X-CLUB"), nullptr);
  EXPECT_EQ(log.Tag("X-CLUB")->Value, "Klub");

  ASSERT_EQ(log.Contacts.Contacts.size(), 2U);
  const TContact& first = log.Contacts.Contacts[0];
  EXPECT_EQ(first.Line, 9U);
  EXPECT_EQ(first.BandOf(), TCabrilloBand::k80M);
  EXPECT_EQ(first.ModeOf(), TMode::kCW);
  EXPECT_EQ(first.Minute, *UtcMinute(2025, 4, 5, 15, 2));
  EXPECT_EQ(fixture.Names().Text(first.WorkedCall), "SP2BBB");
  EXPECT_EQ(first.State, TContactState::kValid);
  EXPECT_EQ(first.Transmitter, kNoTransmitter);
  const TContact& second = log.Contacts.Contacts[1];
  EXPECT_EQ(second.BandOf(), TCabrilloBand::k40M);
  EXPECT_EQ(fixture.Names().Text(second.WorkedCall), "SQ2CCC");  // upper-cased

  // The reports are never compared; serials as numbers, 002 as 2.
  ASSERT_EQ(log.Contacts.Slots, 4U);
  EXPECT_EQ(std::vector<TExchangeKey>(log.Contacts.KeysOf(0).begin(), log.Contacts.KeysOf(0).end()),
            (std::vector<TExchangeKey>{kNoKey, 2, kNoKey, 5}));
  EXPECT_EQ(std::vector<TExchangeKey>(log.Contacts.KeysOf(1).begin(), log.Contacts.KeysOf(1).end()),
            (std::vector<TExchangeKey>{kNoKey, 3, kNoKey, 13}));

  ASSERT_EQ(log.XContacts.Contacts.size(), 1U);
  EXPECT_EQ(log.XContacts.Contacts[0].Line, 11U);
  EXPECT_EQ(fixture.Names().Text(log.XContacts.Contacts[0].WorkedCall), "SP3DDD");
}

// Line ends of every kind, and UTF-16 in either byte order, give the same log.
TEST(WholeLogReaderTest, ReadsLogsWithAnyLineEndAndInUtf16) {
  const std::vector<std::string> lines = {
      kStart, kCall, kCategory, kQso, "QSO: 7012 CW 2025-04-05 1503 SP1AAA 599 2 SP3CCC 599 7",
      kEnd};
  auto joined = [&](const std::string& end) {
    std::string text;
    for (const std::string& line : lines) {
      text += line + end;
    }
    return text;
  };
  auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
      bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
  };
  const std::map<std::string, std::string> logs = {
      {"CR LF", joined("\r\n")},
      {"LF", joined("\n")},
      {"CR", joined("\r")},
      {"no end on the last line", joined("\n").substr(0, joined("\n").size() - 1)},
      {"UTF-16 LE", utf16(joined("\r\n"), false)},
      {"UTF-16 BE", utf16(joined("\n"), true)},
  };
  TLogFixture fixture(kTestContest);
  for (const auto& [name, bytes] : logs) {
    SCOPED_TRACE(name);
    const TParsedLog log = fixture.Read(bytes);
    EXPECT_EQ(log.Call, "SP1AAA");
    EXPECT_EQ(log.Tags.size(), 4U);
    ASSERT_EQ(log.Contacts.Contacts.size(), 2U);
    EXPECT_EQ(log.Contacts.Contacts[1].Line, 5U);
    EXPECT_EQ(fixture.Names().Text(log.Contacts.Contacts[1].WorkedCall), "SP3CCC");
    EXPECT_TRUE(log.Findings.empty());
  }
}

struct TFindingCase {
  std::vector<std::string> Log;
  std::vector<std::string> Findings;
  std::vector<TContactState> States = {};  // of the QSO lines, when the case says
};

TEST(WholeLogReaderTest, FindsEveryFaultOfTheLogWithItsLine) {
  using enum TContactState;
  const std::string longLine = "SOAPBOX: " + std::string(TWholeLogReader::kMaxLineLength, 'x');
  const std::string longQso = kQso + std::string(TWholeLogReader::kMaxLineLength, ' ') + "5";
  const std::string kQso2 = "QSO: 3512 CW 2025-04-05 1510 SP1AAA 599 2 SP2BBB 599 5";
  const std::string kQso3 = "QSO: 7012 CW 2025-04-05 1510 SP1AAA 599 2 SP3CCC 599 5";
  const TFindingCase cases[] = {
      {{kStart, kCall, kCategory, kQso, kEnd}, {}, {kValid}},
      // the whole log
      {{kCall, kCategory, kQso, kEnd}, {"no START-OF-LOG"}},
      {{kStart, kCall, kCategory, kQso}, {"no END-OF-LOG"}},
      {{kStart, kCategory, kQso, kEnd}, {"no CALLSIGN: SP1AAA"}},
      {{kStart, kCategory, kEnd}, {"no CALLSIGN"}},
      {{kStart, kCall, kQso, kEnd}, {"missing category"}},
      // header lines
      {{kStart, "CALLSIGN: SP1 AAA", kCategory, kQso, kEnd},
       {"no CALLSIGN: SP1AAA", "2 bad CALLSIGN: SP1 AAA"}},
      {{kStart, kCall, "CATEGORY-OPERATOR: single-op", "CATEGORY-OPERATOR: SINGLE", kQso, kEnd},
       {"4 category: SINGLE"}},
      {{kStart, kCall, kCategory, "CLAIMED-SCORE: 1,234", kQso, kEnd}, {"4 claimed score: 1,234"}},
      {{kStart, kCall, kCategory, "CLAIMED-SCORE:", kQso, kEnd}, {"4 claimed score"}},
      {{kStart, kCall, kCategory, "Thanks for the contest!", kQso, kEnd}, {"4 not Cabrillo"}},
      {{kStart, kCall, kCategory, longLine, kQso, kEnd}, {"4 too long: 4096"}},
      // A Ctrl-Z ends the folder check's reading; here the lines after it are read too, and
      // the line it stands in is named when text follows it.
      {{kStart, kCall, kCategory, kQso, kEnd + "\x1A"}, {}, {kValid}},
      {{kStart, kCall, kCategory, kQso, kEnd + "\x1A  \x1A", "\x1A", ""}, {}, {kValid}},
      {{kStart, kCall, kCategory, "\x1A" + kQso, kQso2, kEnd},
       {"4 ctrl-z", "5 dupe: SP2BBB"},
       {kValid, kDupe}},
      {{kStart, kCall, kCategory, kQso, "\x1A", kQso3, kEnd}, {"5 ctrl-z"}, {kValid, kValid}},
      {{kStart, kCall, kCategory + "\x1A ", kQso, kEnd}, {"3 ctrl-z"}, {kValid}},
      // QSO lines; one too long to judge is a contact all the same, taken out
      {{kStart, kCall, kCategory, longQso, kQso3, kEnd},
       {"4 qso too long: 4096"},
       {kInvalid, kValid}},
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB", kEnd},
       {"4 layout: 8"},
       {kInvalid}},
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-04-05 1502 SP1AAA 5999 1 SP2BBB 599 4", kEnd},
       {"4 field: 5999"},
       {kInvalid}},
      // Refused for its worked call alone: perhaps a busted copy of a station's call.
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 SP2-BB 599 4", kEnd},
       {"4 call: SP2-BB"},
       {kBadWorkedCall}},
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 X SP2-BB 599 4", kEnd},
       {"4 field: X", "4 call: SP2-BB"},
       {kInvalid}},
      {{kStart, kCall, kCategory, "QSO: 5000 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4", kEnd},
       {"4 unknown band: 5000"},
       {kInvalid}},
      {{kStart, kCall, kCategory, "QSO: 14012 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4", kEnd},
       {"4 band: 20M"},
       {kInvalid}},
      {{kStart, kCall, kCategory, "QSO: 3512 XX 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4", kEnd},
       {"4 unknown mode: XX"},
       {kInvalid}},
      {{kStart, kCall, kCategory, "QSO: 3512 SSB 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4", kEnd},
       {"4 mode: PH"},
       {kInvalid}},
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-4-5 1502 SP1AAA 599 1 SP2BBB 599 4", kEnd},
       {"4 date: 2025-4-5"},
       {kInvalid}},
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-02-29 2460 SP1AAA 599 1 SP2BBB 599 4", kEnd},
       {"4 date: 2025-02-29", "4 time: 2460"},
       {kInvalid}},
      // The period runs from 1500 up to, not including, 1700.
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-04-05 1459 SP1AAA 599 1 SP2BBB 599 4",
        "QSO: 3512 CW 2025-04-05 1500 SP1AAA 599 2 SP3BBB 599 4",
        "QSO: 3512 CW 2025-04-05 1659 SP1AAA 599 3 SP4BBB 599 4",
        "QSO: 3512 CW 2025-04-05 1700 SP1AAA 599 4 SP5BBB 599 4", kEnd},
       {"4 outside: 2025-04-05 1459", "7 outside: 2025-04-05 1700"},
       {kInvalid, kValid, kValid, kInvalid}},
      // A contradicting own call is a finding, but the contact stands.
      {{kStart, kCall, kCategory, "QSO: 3512 CW 2025-04-05 1502 SP1AAB 599 1 SP2BBB 599 4", kEnd},
       {"4 own call: SP1AAB"},
       {kValid}},
      {{kStart, kCall, kCategory, kQso, "QSO: 3520 CW 2025-04-05 1510 SP1AAA 599 2 sp2bbb 599 9",
        kEnd},
       {"5 dupe: SP2BBB"},
       {kValid, kDupe}},
      // Several faults of one line are all found; a line that fits no layout is judged no further.
      {{kStart, kCall, kCategory, "QSO: 14012 SSB 2025-04-05 1800 SP1AAA 599 1 SP2BBB 599 4",
        "QSO: 14012 SSB 2025-04-05 1800 SP1AAA", kEnd},
       {"4 band: 20M", "4 mode: PH", "4 outside: 2025-04-05 1800", "5 layout: 5"},
       {kInvalid, kInvalid}},
      // X-QSO lines are kept but never judged.
      {{kStart, kCall, kCategory, kQso, "X-QSO: 14012 SSB 2025-04-05 1800 SP1AAA 5999", kEnd},
       {},
       {kValid}},
  };
  TLogFixture fixture(kTestContest);
  for (const TFindingCase& c : cases) {
    std::string log;
    for (const std::string& line : c.Log) {
      log += line + "\r\n";
    }
    SCOPED_TRACE(log);
    const TParsedLog parsed = fixture.Read(log);
    EXPECT_EQ(Findings(parsed), c.Findings);
    if (!c.States.empty()) {
      std::vector<TContactState> states;
      for (const TContact& contact : parsed.Contacts.Contacts) {
        states.push_back(contact.State);
      }
      EXPECT_EQ(states, c.States);
    }
    for (const TLogFinding& finding : parsed.Findings) {
      if (finding.Line != 0) {
        EXPECT_EQ(parsed.LineTextOf(finding),
                  c.Log.at(finding.Line - 1).substr(0, TWholeLogReader::kMaxLineLength));
      }
    }
  }
}

TEST(WholeLogReaderTest, SaysWhatTheFindingsAreAbout) {
  TLogFixture fixture(kTestContest);
  const TParsedLog log =
      fixture.Read(Lines({kStart, kCall, "CATEGORY-OPERATOR: SOLO", kQso,
                          "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4X",
                          "QSO: 3512 CW 2025-04-05 1503 SP1AAB 599 1 SP2BBB 599 4", kEnd}));
  ASSERT_EQ(log.Findings.size(), 4U);
  EXPECT_EQ(log.Findings[0].Subject, "CATEGORY-OPERATOR");
  EXPECT_EQ(log.Findings[0].Expected, "SINGLE-OP, MULTI-OP");
  EXPECT_EQ(log.Findings[1].Side, TFieldSide::kReceived);
  EXPECT_EQ(log.Findings[1].Subject, "serial");
  EXPECT_EQ(log.Findings[1].Expected, "\\d{1,4}");
  EXPECT_EQ(log.Findings[2].Kind, TFindingKind::kOwnCallDiffers);
  EXPECT_EQ(log.Findings[2].Expected, "SP1AAA");
  EXPECT_EQ(log.Findings[3].Kind, TFindingKind::kDuplicate);
  EXPECT_EQ(log.Findings[3].Expected, "80M");
  EXPECT_EQ(log.Findings[3].OtherLine, 4U);
}

struct TDupeCase {
  const char* Rule;                   // the [dupes] table
  std::vector<std::string> Contacts;  // band, mode, time and call of each QSO line
  std::vector<std::uint32_t> Dupes;   // the lines judged dupes
};

TEST(WholeLogReaderTest, JudgesDupesByTheContestsRuleInTimeOrder) {
  const TDupeCase cases[] = {
      {"scope = \"band\"",
       {"3512 CW 1500 SP2BBB", "3512 PH 1510 SP2BBB", "7012 CW 1520 SP2BBB"},
       {2}},
      {"scope = \"band-mode\"",
       {"3512 CW 1500 SP2BBB", "3512 PH 1510 SP2BBB", "3520 CW 1520 SP2BBB"},
       {3}},
      {"scope = \"contest\"", {"3512 CW 1500 SP2BBB", "7012 PH 1510 SP2BBB"}, {2}},
      // A repeat counts again 30 minutes after the last one that counted.
      {"scope = \"contest\"\nrepeat-after = 30",
       {"3512 CW 1500 SP2BBB", "3512 CW 1529 SP2BBB", "3512 CW 1530 SP2BBB", "3512 CW 1545 SP2BBB",
        "3512 CW 1600 SP2BBB"},
       {2, 4}},
      // The earlier contact counts, wherever the log put it.
      {"scope = \"band\"", {"3512 CW 1530 SP2BBB", "3512 CW 1500 SP2BBB"}, {1}},
      // Dupes of other stations, and invalid contacts, are no dupes.
      {"scope = \"band\"",
       {"3512 CW 1500 SP2BBB", "3512 CW 1501 SP3BBB", "5000 CW 1502 SP2BBB"},
       {}},
  };
  for (const TDupeCase& c : cases) {
    SCOPED_TRACE(c.Rule);
    std::string definition = kTestContest;
    definition += std::string("[dupes]\n") + c.Rule + "\n";
    definition.replace(definition.find("modes = [\"CW\"]"), 14, "modes = [\"CW\", \"PH\"]");
    TLogFixture fixture(definition);
    std::string log = Lines({kStart, kCall, kCategory});
    for (const std::string& contact : c.Contacts) {
      const std::size_t blank1 = contact.find(' ');
      const std::size_t blank2 = contact.find(' ', blank1 + 1);
      const std::size_t blank3 = contact.find(' ', blank2 + 1);
      log += "QSO: " + contact.substr(0, blank2) + " 2025-04-05 " +
             contact.substr(blank2 + 1, blank3 - blank2 - 1) + " SP1AAA 599 1 " +
             contact.substr(blank3 + 1) + " 599 1\r\n";
    }
    log += kEnd + "\r\n";
    const TParsedLog parsed = fixture.Read(log);
    std::vector<std::uint32_t> dupes;
    for (const TContact& contact : parsed.Contacts.Contacts) {
      if (contact.State == TContactState::kDupe) {
        dupes.push_back(contact.Line - 3);
      }
    }
    EXPECT_EQ(dupes, c.Dupes);
  }
}

// Each way of comparing a field keeps the key that compares so.
TEST(WholeLogReaderTest, KeepsEachExchangeAsTheKeyItIsComparedBy) {
  TLogFixture fixture(R"(name = "Keys"
[qso]
sent = ["a", "b"]
received = ["c", "d"]
[field.a]
pattern = '[A-Z0-9]+'
compare = "exact"
[field.b]
pattern = '[A-Z0-9]+'
compare = "ignore-case"
[field.c]
pattern = '\d+'
compare = "number"
[field.d]
pattern = '\d+'
compare = "ignore"
)");
  const TParsedLog log =
      fixture.Read(Lines({kStart, kCall, "QSO: 3512 CW 2025-04-05 1502 SP1AAA Ab Ab SP2BBB 007 7",
                          "QSO: 3512 CW 2025-04-05 1503 SP1AAA AB ab SP3BBB 7 8",
                          "QSO: 3512 CW 2025-04-05 1504 SP1AAA ab AB SP4BBB 99999999999 9", kEnd}));
  ASSERT_EQ(log.Contacts.Contacts.size(), 3U);
  const auto keys = [&](std::size_t contact) { return log.Contacts.KeysOf(contact); };
  EXPECT_EQ(fixture.Names().Text(keys(0)[0]), "Ab");
  EXPECT_NE(keys(0)[0], keys(1)[0]);  // exact: Ab is not AB
  EXPECT_EQ(fixture.Names().Text(keys(0)[1]), "AB");
  EXPECT_EQ(keys(0)[1], keys(1)[1]);  // ignore-case: Ab is ab
  EXPECT_EQ(keys(0)[2], 8U);          // number: 007 is 7
  EXPECT_EQ(keys(0)[2], keys(1)[2]);
  EXPECT_EQ(keys(2)[2], 0xFFFFFFFFU);  // beyond 32 bits, all numbers are one
  EXPECT_EQ(keys(0)[3], kNoKey);       // never compared
}

// SP stations send their province, the others a serial: which one a line holds depends on
// where its sender is, by cty.dat.
TEST(WholeLogReaderTest, TakesTheChoiceOfEachSenderByCtyDat) {
  const TCountryTable countries = TCountryTable::FromText(testing::kCountryFile, "cty.dat");
  TLogFixture fixture(
      ReadContestDefinition(std::string(LOGWER_CONTESTS_DIR) + "/sp-dx-contest.toml"), &countries);
  const TParsedLog sp =
      fixture.Read(Lines({kStart, "CALLSIGN: SQ9XYZ", "CATEGORY-OPERATOR: SINGLE-OP",
                          "CATEGORY-BAND: ALL", "CATEGORY-MODE: CW", "CATEGORY-POWER: HIGH",
                          "QSO: 3512 CW 2024-04-06 1502 SQ9XYZ 599 K DL1ABC 599001",
                          "QSO: 3512 CW 2024-04-06 1503 SQ9XYZ 599K 3Z6AAA 599 G",
                          "QSO: 3512 CW 2024-04-06 1504 SQ9XYZ 599 K DL2ABC 599 G",
                          "QSO: 3512 CW 2024-04-06 1505 SQ9XYZ 599 5 DL3ABC 599 5", kEnd}),
                   "SQ9XYZ.cbr");
  EXPECT_EQ(Findings(sp), (std::vector<std::string>{"9 field: G", "10 field: 5"}));
  EXPECT_EQ(sp.Contacts.ChoicesOf(0)[1], 0);  // sent: the province
  EXPECT_EQ(sp.Contacts.ChoicesOf(0)[3], 1);  // received from Germany: a serial
  EXPECT_EQ(sp.Contacts.ChoicesOf(1)[3], 0);  // received from Poland: a province

  const TParsedLog dl =
      fixture.Read(Lines({kStart, "CALLSIGN: DL1ABC", "CATEGORY-OPERATOR: SINGLE-OP",
                          "CATEGORY-BAND: ALL", "CATEGORY-MODE: CW", "CATEGORY-POWER: HIGH",
                          "QSO: 3512 CW 2024-04-06 1502 DL1ABC 599 001 SQ9XYZ 599 K", kEnd}),
                   "DL1ABC.cbr");
  EXPECT_TRUE(dl.Findings.empty()) << Findings(dl).front();
  EXPECT_EQ(dl.Contacts.ChoicesOf(0)[1], 1);
  EXPECT_EQ(dl.Contacts.ChoicesOf(0)[3], 0);
}

struct TRejectionCase {
  const char* Name;
  std::string Bytes;
  TRejection Rejection;
};

TEST(WholeLogReaderTest, RejectsAFileThatIsNoCabrilloLogWithTheReason) {
  const TRejectionCase cases[] = {
      {"empty", "", TRejection::kEmpty},
      {"blank", " \r\n\t\r\n\r\n", TRejection::kEmpty},
      {"binary", std::string("PK\x03\x04\0\0\x14\0", 8) + "\r\n\x01\x02", TRejection::kBinary},
      // Logs of the other formats, for a contest that says nothing of them.
      {"ADIF",
       "ADIF export\r\n<ADIF_VER:5>3.1.0 <EOH>\r\n<CALL:6>SP2BBB <QSO_DATE:8>20250405 <EOR>\r\n",
       TRejection::kNoAdifMapping},
      {"EDI", "[REG1TEST;1]\r\nPCall=SP1AAA\r\n[QSORecords;0]\r\n", TRejection::kNoEdiMapping},
      {"text", "Dear organiser,\r\nplease find my log attached.\r\n", TRejection::kNotCabrillo},
      {"UTF-16 text", "\xFF\xFEH\0i\0", TRejection::kNotCabrillo},
  };
  TLogFixture fixture(kTestContest);
  for (const TRejectionCase& c : cases) {
    const TParsedLog log = fixture.Read(c.Bytes);
    EXPECT_EQ(log.Rejection, c.Rejection) << c.Name;
    EXPECT_TRUE(log.Findings.empty()) << c.Name;
    EXPECT_TRUE(log.Tags.empty()) << c.Name;
  }
  // A log without its header is a log with findings, not a rejected file.
  const TParsedLog bare = fixture.Read(Lines({kQso}));
  EXPECT_EQ(bare.Rejection, TRejection::kNone);
  EXPECT_EQ(bare.Contacts.Contacts.size(), 1U);
}

TEST(WholeLogReaderTest, RaisesTheErrorOfALogThatCannotBeRead) {
  const TContestDefinition definition = ParseContestDefinition(kTestContest, "test.toml");
  TNameTable names;
  TWholeLogReader reader(definition, names, nullptr);
  const TTempFolder folder;
  try {
    reader.Read(folder.Path(), "missing.cbr");
    ADD_FAILURE() << "a missing log was read";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), 2);
  }
}

// Values that mean the same are keyed alike, a field its sender leaves out holds no key, and a
// log whose category needs a transmitter id has each line without one taken out.
TEST(WholeLogReaderTest, KeysEquivalentValuesAlikeAndDemandsTheTransmitterIdOfSomeCategories) {
  const TCountryTable countries = TCountryTable::FromText(testing::kCountryFile, "cty.dat");
  TLogFixture fixture(R"(name = "Power"
[qso]
sent = ["rst", "power", "county"]
received = ["rst", "power", "county"]
transmitter-id = { required-for = { CATEGORY-TRANSMITTER = "TWO" } }
[field.rst]
pattern = '\d{3}'
compare = "ignore"
[field.power]
pattern = '\d{1,4}|K|KW'
compare = "ignore-case"
equivalent = [["1000", "KW", "K"]]
[field.county]
pattern = '[A-Z]{3}'
sent-by = { country = "SP" }
[categories.permitted]
CATEGORY-TRANSMITTER = ["ONE", "TWO"]
)",
                      &countries);
  const std::vector<std::string> qsos = {
      "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 kw PBM DL1ABC 599 1000 0",
      "QSO: 7012 CW 2025-04-05 1503 SP1AAA 599 K PBM DL1ABC 599 100",
      "QSO: 3512 CW 2025-04-05 1504 SP1AAA 599 100 PBM SP2BBB 599 K BYD 1"};
  const TParsedLog one = fixture.Read(
      Lines({kStart, kCall, "CATEGORY-TRANSMITTER: ONE", qsos[0], qsos[1], qsos[2], kEnd}));
  EXPECT_TRUE(one.Findings.empty()) << Findings(one).front();
  auto keys = [&](std::size_t contact) {
    return std::vector<TExchangeKey>(one.Contacts.KeysOf(contact).begin(),
                                     one.Contacts.KeysOf(contact).end());
  };
  // kw, 1000 and K are one power; DL1ABC, outside Poland, sends no county.
  EXPECT_EQ(keys(0)[1], keys(0)[4]);
  EXPECT_EQ(keys(0)[1], keys(1)[1]);
  EXPECT_EQ(keys(0)[1], keys(2)[4]);
  EXPECT_NE(keys(1)[4], keys(0)[4]);
  EXPECT_EQ(fixture.Names().Text(keys(0)[1]), "1000");
  EXPECT_EQ(keys(0)[5], kNoKey);
  EXPECT_EQ(fixture.Names().Text(keys(2)[5]), "BYD");

  const TParsedLog two = fixture.Read(
      Lines({kStart, kCall, "CATEGORY-TRANSMITTER: two", qsos[0], qsos[1], qsos[2], kEnd}));
  EXPECT_EQ(Findings(two), std::vector<std::string>({"5 no transmitter"}));
  EXPECT_EQ(two.Contacts.Contacts[0].State, TContactState::kValid);
  EXPECT_EQ(two.Contacts.Contacts[1].State, TContactState::kInvalid);
  EXPECT_EQ(two.Contacts.Contacts[2].Transmitter, 1);
}

}  // namespace
}  // namespace logwer

namespace logwer {
namespace {

struct TReadingCase {
  const char* Name;
  std::string Rules;  // added to the test contest's [qso]
  std::string Qso;
  std::vector<std::string> Findings;
  TContactState State;
  const char* WorkedCall;          // "" for none
  std::vector<TExchangeKey> Keys;  // rst, serial sent, rst, serial received
};

// What is kept of a QSO line: the fields between blanks of any kind, the field a logger adds
// after the last one where the rules leave it out, and of a line the log refuses whatever can be
// read of it, for the other station's sake.
TEST(WholeLogReaderTest, KeepsWhatCanBeReadOfEveryQsoLine) {
  const std::string trailing = "trailing = \"ignore\"\n";
  const TReadingCase cases[] = {
      {"NoBreakSpacesAreBlanks",
       "",
       "QSO: 3512\xA0"
       "CW 2025-04-05 1502 SP1AAA 599\xA0\xA0"
       "1 SP2BBB 599 4",
       {},
       TContactState::kValid,
       "SP2BBB",
       {kNoKey, 2, kNoKey, 5}},
      {"NoBreakSpacesOfUtf8AreBlanks",
       "",
       "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599\xC2\xA0"
       "1 SP2BBB\xC2\xA0"
       "599 4",
       {},
       TContactState::kValid,
       "SP2BBB",
       {kNoKey, 2, kNoKey, 5}},
      {"ARadioNumberIsRefused",
       "",
       kQso + " 2",
       {"4 field: 2"},
       TContactState::kInvalid,
       "SP2BBB",
       {kNoKey, 2, kNoKey, 5}},
      {"ARadioNumberIsLeftOutWhereTheRulesSaySo",
       trailing,
       kQso + " 2",
       {"4 trailing: 2"},
       TContactState::kValid,
       "SP2BBB",
       {kNoKey, 2, kNoKey, 5}},
      {"AFieldMoreIsLeftOutOnlyWhenTheRestFits",
       trailing,
       "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4X 2",
       {"4 field: 4X", "4 field: 2"},
       TContactState::kInvalid,
       "SP2BBB",
       {kNoKey, 2, kNoKey, kNoKey}},
      {"TwoFieldsMoreAreNoRadioNumber",
       trailing,
       kQso + " 2 3",
       {"4 layout: 12"},
       TContactState::kInvalid,
       "",
       {kNoKey, kNoKey, kNoKey, kNoKey}},
      {"ARefusedSerialKeepsTheRest",
       "",
       "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 X1 SP2BBB 599 4",
       {"4 field: X1"},
       TContactState::kInvalid,
       "SP2BBB",
       {kNoKey, kNoKey, kNoKey, 5}},
      {"AMalformedWorkedCallIsKept",
       "",
       "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 WERB 599 4",
       {"4 call: WERB"},
       TContactState::kBadWorkedCall,
       "WERB",
       {kNoKey, 2, kNoKey, 5}},
      {"ALineOfAnotherLengthKeepsNoCall",
       "",
       "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB",
       {"4 layout: 8"},
       TContactState::kInvalid,
       "",
       {kNoKey, kNoKey, kNoKey, kNoKey}},
  };
  for (const TReadingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string definition = kTestContest;
    definition.insert(definition.find("[field.rst]"), c.Rules);
    TLogFixture fixture(definition);
    const TParsedLog log = fixture.Read(Lines({kStart, kCall, kCategory, c.Qso, kEnd}));
    EXPECT_EQ(Findings(log), c.Findings);
    ASSERT_EQ(log.Contacts.Contacts.size(), 1U);
    const TContact& contact = log.Contacts.Contacts[0];
    EXPECT_EQ(contact.State, c.State);
    EXPECT_EQ(contact.WorkedCall == kNoName ? "" : fixture.Names().Text(contact.WorkedCall),
              c.WorkedCall);
    // A line of another length is not read as a contact at all.
    const bool read = std::string_view(c.WorkedCall) != "";
    EXPECT_EQ(contact.BandOf(), read ? std::optional(TCabrilloBand::k80M) : std::nullopt);
    EXPECT_EQ(contact.Minute, read ? *UtcMinute(2025, 4, 5, 15, 2) : 0);
    EXPECT_EQ(
        std::vector<TExchangeKey>(log.Contacts.KeysOf(0).begin(), log.Contacts.KeysOf(0).end()),
        c.Keys);
  }
}

struct TCategoryCase {
  std::vector<std::string> Header;  // after CALLSIGN
  std::vector<std::string> Tags;    // the CATEGORY-... tags of the log, "TAG=VALUE"
  std::vector<std::string> Findings;
};

// Cabrillo 2's CATEGORY: stands for the Cabrillo 3 tags the log lacks.
TEST(WholeLogReaderTest, ReadsCabrillo2sCategoryAsTheTagsOfCabrillo3) {
  const TCategoryCase cases[] = {
      {{"CATEGORY: SINGLE-OP ALL LOW"},
       {"CATEGORY-OPERATOR=SINGLE-OP", "CATEGORY-BAND=ALL", "CATEGORY-POWER=LOW"},
       {}},
      {{"CATEGORY: multi-one 40m high cw"},
       {"CATEGORY-OPERATOR=MULTI-OP", "CATEGORY-TRANSMITTER=ONE", "CATEGORY-BAND=40M",
        "CATEGORY-POWER=HIGH", "CATEGORY-MODE=CW"},
       {}},
      {{"CATEGORY: SINGLE-OP-ASSISTED QRP"},
       {"CATEGORY-OPERATOR=SINGLE-OP", "CATEGORY-ASSISTED=ASSISTED", "CATEGORY-POWER=QRP"},
       {}},
      // The log's own tag stands; what the contest does not permit is a finding on its line.
      {{"CATEGORY-OPERATOR: MULTI-OP", "CATEGORY: SINGLE-OP ALL LOW"},
       {"CATEGORY-OPERATOR=MULTI-OP", "CATEGORY-BAND=ALL", "CATEGORY-POWER=LOW"},
       {}},
      {{"CATEGORY: SWL ALL"}, {"CATEGORY-OPERATOR=SWL", "CATEGORY-BAND=ALL"}, {"3 category: SWL"}},
      {{"CATEGORY: ALL LOW"}, {"CATEGORY-BAND=ALL", "CATEGORY-POWER=LOW"}, {"missing category"}},
  };
  TLogFixture fixture(kTestContest);
  for (const TCategoryCase& c : cases) {
    std::vector<std::string> lines = {kStart, kCall};
    lines.insert(lines.end(), c.Header.begin(), c.Header.end());
    lines.insert(lines.end(), {kQso, kEnd});
    std::string text;
    for (const std::string& line : lines) {
      text += line + "\r\n";
    }
    SCOPED_TRACE(text);
    const TParsedLog log = fixture.Read(text);
    std::vector<std::string> tags;
    for (const THeaderTag& tag : log.Tags) {
      if (tag.Tag.starts_with("CATEGORY-")) {
        tags.push_back(tag.Tag + "=" + tag.Value);
      }
    }
    EXPECT_EQ(tags, c.Tags);
    EXPECT_EQ(Findings(log), c.Findings);
  }
}

// The repeats the dupe rule took, each station's in the rule's order, for the rules that judge a
// repeat by what became of the contact before it.
TEST(WholeLogReaderTest, ListsTheContactsOfEachStationThatWasRepeated) {
  TLogFixture fixture(kTestContest);
  const TParsedLog log = fixture.Read(
      Lines({kStart, kCall, kCategory, "QSO: 3512 CW 2025-04-05 1540 SP1AAA 599 1 SP2BBB 599 4",
             "QSO: 3512 CW 2025-04-05 1500 SP1AAA 599 2 SP3CCC 599 4",
             "QSO: 3512 CW 2025-04-05 1520 SP1AAA 599 3 SP2BBB 599 4",
             "QSO: 3512 CW 2025-04-05 1530 SP1AAA 599 4 SP3CCC 599 4",
             "QSO: 7012 CW 2025-04-05 1530 SP1AAA 599 5 SP2BBB 599 4",
             "QSO: 3512 CW 2025-04-05 1531 SP1AAA 599 6 SP2BBB 599 X", kEnd}));
  std::vector<std::vector<std::uint32_t>> runs(1);
  for (const std::uint32_t contact : log.Repeats) {
    if (contact == TParsedLog::kEndOfRepeats) {
      runs.emplace_back();
    } else {
      runs.back().push_back(log.Contacts.Contacts[contact].Line);
    }
  }
  std::sort(runs.begin(), runs.end() - 1);
  EXPECT_EQ(runs, (std::vector<std::vector<std::uint32_t>>{{5, 7}, {6, 4}, {}}));
  EXPECT_TRUE(fixture.Read(Lines({kStart, kCall, kCategory, kQso, kEnd})).Repeats.empty());
}

// Of the file, the time it was last written: of two logs of a station the later counts.
TEST(WholeLogReaderTest, KeepsWhenTheLogWasWritten) {
  TLogFixture fixture(kTestContest);
  const TTempFolder folder;
  const std::string text = Lines({kStart, kCall, kCategory, kQso, kEnd});
  folder.Write("early.cbr", text);
  folder.Write("late.cbr", text);
  // Both times set, as some systems read them to the second only.
  const auto written = std::filesystem::last_write_time(folder.Path() + "/early.cbr");
  std::filesystem::last_write_time(folder.Path() + "/early.cbr", written);
  std::filesystem::last_write_time(folder.Path() + "/late.cbr", written + std::chrono::hours(1));
  const TContestDefinition definition = ParseContestDefinition(kTestContest, "test.toml");
  TNameTable names;
  TWholeLogReader reader(definition, names, nullptr);
  const std::int64_t early = reader.Read(folder.Path(), "early.cbr").ModifiedTime;
  const std::int64_t late = reader.Read(folder.Path(), "late.cbr").ModifiedTime;
  EXPECT_NE(early, 0);
  EXPECT_EQ(late - early, std::int64_t{3600} * 1000000000);
}

}  // namespace
}  // namespace logwer
