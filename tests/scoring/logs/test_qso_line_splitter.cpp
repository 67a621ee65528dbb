#include "scoring/logs/qso_line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/definition/contest_definition_reader.h"

namespace logwer {
namespace {

// Calls beginning with SP, SQ or SO are in Poland, the rest nowhere: all the splitter asks of
// cty.dat is whether a sender's country is one a choice names.
class TPolandOnly final : public TPlaceSource {
 public:
  explicit TPolandOnly(TNameTable& names) : poland_(names.Intern("SP")) {}
  TCallPlace PlaceOf(std::string_view call) override {
    ++asked_;
    TCallPlace place;
    if (call.starts_with("SP") || call.starts_with("SQ") || call.starts_with("so")) {
      place.Country = poland_;
    }
    return place;
  }
  int Asked() const { return asked_; }

 private:
  TNameId poland_;
  int asked_ = 0;
};

TContestDefinition Shipped(const char* name) {
  return ReadContestDefinition(std::string(LOGWER_CONTESTS_DIR) + "/" + name);
}

// What a split gives, written as the test expects it: the calls, the slot values with the
// choice taken in brackets where it is not the first, and the transmitter id.
std::string Reading(const TContestDefinition& definition, const TQsoFields& fields) {
  std::string text = std::string(fields.Frequency) + " " + std::string(fields.Mode) + " " +
                     std::string(fields.Date) + " " + std::string(fields.Time) + " | " +
                     std::string(fields.OwnCall);
  for (std::size_t s = 0; s < definition.SlotCount(); ++s) {
    if (s == definition.Layout.Sent.size()) {
      text += " | " + std::string(fields.WorkedCall);
    }
    text += " " + std::string(fields.Values[s]);
    if (fields.Choices[s] != 0) {
      text += "[" + std::to_string(fields.Choices[s]) + "]";
    }
  }
  if (!fields.Transmitter.empty()) {
    text += " | " + std::string(fields.Transmitter);
  }
  return text;
}

struct TSplitCase {
  const char* Line;
  const char* Reading;
};

void ExpectReadings(const TContestDefinition& definition, std::initializer_list<TSplitCase> cases) {
  TNameTable names;
  TQsoLineSplitter splitter(definition, names);
  TPolandOnly places(names);
  for (const TSplitCase& c : cases) {
    TQsoFields fields;
    std::vector<TLogFinding> findings;
    ASSERT_TRUE(splitter.Split(c.Line, nullptr, places, fields, findings)) << c.Line;
    EXPECT_EQ(Reading(definition, fields), c.Reading) << c.Line;
    EXPECT_TRUE(findings.empty()) << c.Line;
  }
}

TEST(QsoLineSplitterTest, SplitsTheGenericLayoutAtBlanks) {
  ExpectReadings(Shipped("generic.toml"),
                 {
                     {"3512 CW 2009-01-04 1502 SP1AAA        599 001KR  SP2BBB        599 004GD",
                      "3512 CW 2009-01-04 1502 | SP1AAA 599 001KR | SP2BBB 599 004GD"},
                     {"  3512 CW 2009-01-04 1502 SP1AAA 599 001KR SP2BBB 599 004GD  ",
                      "3512 CW 2009-01-04 1502 | SP1AAA 599 001KR | SP2BBB 599 004GD"},
                     {"3512\tCW\t2009-01-04\t1502\tsp1aaa\t59\t1\tsp2bbb\t59\t4",
                      "3512 CW 2009-01-04 1502 | sp1aaa 59 1 | sp2bbb 59 4"},
                     {"144 FM 2009-01-04 1502 SP1AAA 59 001 SP2BBB 59 004 1",
                      "144 FM 2009-01-04 1502 | SP1AAA 59 001 | SP2BBB 59 004 | 1"},
                 });
}

// SP stations send the province, the others a serial; either may stand joined to the report.
TEST(QsoLineSplitterTest, TakesTheChoiceOfTheSenderAndFieldsGluedToTheirNeighbour) {
  ExpectReadings(
      Shipped("sp-dx-contest.toml"),
      {
          {"3512 CW 2025-04-05 1502 DL1ABC 599 001 SP9XYZ 599 K",
           "3512 CW 2025-04-05 1502 | DL1ABC 599 001[1] | SP9XYZ 599 K"},
          {"3512 CW 2025-04-05 1502 DL1ABC 599001 SP9XYZ 599K",
           "3512 CW 2025-04-05 1502 | DL1ABC 599 001[1] | SP9XYZ 599 K"},
          {"3512 CW 2025-04-05 1502 SP9XYZ 599K DL1ABC 599123",
           "3512 CW 2025-04-05 1502 | SP9XYZ 599 K | DL1ABC 599 123[1]"},
          {"3512 CW 2025-04-05 1502 SP9XYZ 599 k SQ2AAA 599 g",
           "3512 CW 2025-04-05 1502 | SP9XYZ 599 k | SQ2AAA 599 g"},
          // The longest report first: 5991 is 599 and 1, 59001 is 59 and 001 (590 is no report).
          {"3512 CW 2025-04-05 1502 DL1ABC 5991 SP9XYZ 59K",
           "3512 CW 2025-04-05 1502 | DL1ABC 599 1[1] | SP9XYZ 59 K"},
          {"3512 CW 2025-04-05 1502 DL1ABC 59001 SP9XYZ 59 K",
           "3512 CW 2025-04-05 1502 | DL1ABC 59 001[1] | SP9XYZ 59 K"},
          // An SP station receives a serial from a station outside Poland.
          {"3512 CW 2025-04-05 1502 SP9XYZ 599 K DL1ABC 599 7",
           "3512 CW 2025-04-05 1502 | SP9XYZ 599 K | DL1ABC 599 7[1]"},
      });
}

// With no condition, the first choice whose pattern takes the value is the one.
TEST(QsoLineSplitterTest, TakesTheFirstChoiceThatFitsWhenNoConditionDecides) {
  ExpectReadings(Shipped("cwops-cwt.toml"),
                 {
                     {"14025 CW 2025-01-08 1301 K1ABC JOHN 123 W1XYZ BOB 4567",
                      "14025 CW 2025-01-08 1301 | K1ABC JOHN 123 | W1XYZ BOB 4567"},
                     {"14025 CW 2025-01-08 1302 K1ABC JOHN 123 DL1ABC UWE DL",
                      "14025 CW 2025-01-08 1302 | K1ABC JOHN 123 | DL1ABC UWE DL[1]"},
                 });
}

TEST(QsoLineSplitterTest, AsksWhereStationsAreOnlyWhenAChoiceDependsOnIt) {
  for (const auto& [name, asks] :
       {std::pair{"sp-dx-contest.toml", true}, {"cwops-cwt.toml", false}}) {
    const TContestDefinition definition = Shipped(name);
    EXPECT_EQ(definition.ChoicesDependOnPlace(), asks) << name;
    TNameTable names;
    TQsoLineSplitter splitter(definition, names);
    TPolandOnly places(names);
    TQsoFields fields;
    std::vector<TLogFinding> findings;
    splitter.Split("14025 CW 2025-01-08 1301 K1ABC JOHN 123 W1XYZ BOB 4567", nullptr, places,
                   fields, findings);
    EXPECT_EQ(places.Asked() > 0, asks) << name;
  }
}

struct TFaultCase {
  const char* Line;
  std::vector<std::string> Findings;  // kind, side, subject, value, expected, joined by |
};

std::string Described(const TLogFinding& finding) {
  return std::to_string(static_cast<int>(finding.Kind)) + "|" +
         std::to_string(static_cast<int>(finding.Side)) + "|" + finding.Subject + "|" +
         finding.Value + "|" + finding.Expected;
}

std::string Fault(TFindingKind kind, TFieldSide side, const std::string& subject,
                  const std::string& value, const std::string& expected) {
  TLogFinding finding;
  finding.Kind = kind;
  finding.Side = side;
  finding.Subject = subject;
  finding.Value = value;
  finding.Expected = expected;
  return Described(finding);
}

// A line with as many fields as the layout says what is wrong with each bad field; one with
// another count, that it does not fit.
TEST(QsoLineSplitterTest, SaysWhichFieldsFailOrThatTheLineDoesNotFit) {
  const TContestDefinition definition = Shipped("sp-dx-contest.toml");
  const std::string layout =
      "frequency mode date time own-call rst exchange worked-call rst exchange [transmitter-id]";
  const std::string provinces = "province (B|C|D|F|G|J|K|L|M|O|P|R|S|U|W|Z)";
  const std::string serial = "serial (\\d{1,5})";
  const TFaultCase cases[] = {
      {"3512 CW 2025-04-05 1502 DL1ABC 5999 001 SP9XYZ 599 K",
       {Fault(TFindingKind::kFieldMismatch, TFieldSide::kSent, "rst", "5999", "[1-5][1-9][1-9]?")}},
      {"3512 CW 2025-04-05 1502 DL1ABC 599 001 SP9XYZ 599 X",
       {Fault(TFindingKind::kFieldMismatch, TFieldSide::kReceived, "exchange", "X", provinces)}},
      {"3512 CW 2025-04-05 1502 DL1ABC 599 00A DL2ABC 599 B",
       {Fault(TFindingKind::kFieldMismatch, TFieldSide::kSent, "exchange", "00A", serial),
        Fault(TFindingKind::kFieldMismatch, TFieldSide::kReceived, "exchange", "B", serial)}},
      {"3512 CW 2025-04-05 1502 DL1@BC 599 001 SP9XYZ 599 K 7",
       {Fault(TFindingKind::kBadCall, TFieldSide::kOwnCall, "", "DL1@BC", ""),
        Fault(TFindingKind::kFieldMismatch, TFieldSide::kNone, "transmitter-id", "7", "0|1")}},
      {"3512 CW 2025-04-05 1502 DL1ABC 599 001 599 K",
       {Fault(TFindingKind::kLayoutMismatch, TFieldSide::kNone, "", "9", layout)}},
      {"3512 CW 2025-04-05 1502 DL1ABC 599 001 SP9XYZ 599 K 1 2",
       {Fault(TFindingKind::kLayoutMismatch, TFieldSide::kNone, "", "12", layout)}},
      {"3512 CW", {Fault(TFindingKind::kLayoutMismatch, TFieldSide::kNone, "", "2", layout)}},
      {"", {Fault(TFindingKind::kLayoutMismatch, TFieldSide::kNone, "", "0", layout)}},
  };
  TNameTable names;
  TQsoLineSplitter splitter(definition, names);
  TPolandOnly places(names);
  for (const TFaultCase& c : cases) {
    TQsoFields fields;
    std::vector<TLogFinding> findings;
    EXPECT_FALSE(splitter.Split(c.Line, nullptr, places, fields, findings)) << c.Line;
    std::vector<std::string> described;
    for (const TLogFinding& finding : findings) {
      described.push_back(Described(finding));
    }
    EXPECT_EQ(described, c.Findings) << c.Line;
  }
}

// The own call and the reports are judged once for a run of lines that repeat them; a line whose
// value differs from the last one's, by one byte or by its length, is judged anew either way.
TEST(QsoLineSplitterTest, JudgesARepeatedFieldAnewWhenItsValueChanges) {
  const TContestDefinition definition = Shipped("sp-dx-contest.toml");
  const std::string good = "3512 CW 2025-04-05 1502 DL1ABC 599 001 SP9XYZ 599 K";
  const struct {
    std::string Line;
    bool Fits;
  } cases[] = {
      {good, true},
      {"3512 CW 2025-04-05 1502 DL1@BC 599 001 SP9XYZ 599 K", false},
      {good, true},
      {good, true},
      {"3512 CW 2025-04-05 1502 DL1ABC 590 001 SP9XYZ 599 K", false},
      {"3512 CW 2025-04-05 1502 DL1ABC 5999 001 SP9XYZ 599 K", false},
      {good, true},
      {"3512 CW 2025-04-05 1502 DL1ABC 599 001 SP9XYZ 509 K", false},
      {"3512 CW 2025-04-05 1502 DL1ABC 599 001 SP9XYZ 59 K", true},
      {"3512 CW 2025-04-05 1502 DL1ABC 599 001 SP9XYZ 50 K", false},
      {"3512 CW 2025-04-05 1502 DL1ABCD 599 001 SP9XYZ 599 K", true},
      {"3512 CW 2025-04-05 1502 DL1AB# 599 001 SP9XYZ 599 K", false},
  };
  TNameTable names;
  TQsoLineSplitter splitter(definition, names);
  TPolandOnly places(names);
  for (const auto& c : cases) {
    TQsoFields fields;
    std::vector<TLogFinding> findings;
    EXPECT_EQ(splitter.Split(c.Line, nullptr, places, fields, findings), c.Fits) << c.Line;
    if (c.Fits) {
      EXPECT_EQ(fields.OwnCall, c.Line.substr(24, c.Line.find(' ', 24) - 24)) << c.Line;
      EXPECT_TRUE(findings.empty()) << c.Line;
    } else {
      EXPECT_FALSE(findings.empty()) << c.Line;
    }
  }
}

// Polish stations glue their voivodeship and county to the serial, the others send the serial
// alone: each side's fields stand as its sender sends them.
constexpr const char* kCountyContest = R"(name = "County"
[qso]
sent = ["rst", "serial", "voivodeship", "county"]
received = ["rst", "serial", "voivodeship", "county"]
[field.rst]
pattern = '[1-5][1-9][1-9]?'
compare = "ignore"
[field.serial]
pattern = '\d{1,4}'
compare = "number"
glued = true
[field.voivodeship]
values = ["B", "C", "P", "S"]
compare = "ignore-case"
glued = true
sent-by = { country = "SP" }
[field.county]
pattern = '[A-Z]{2}'
compare = "ignore-case"
glued = true
sent-by = { country = "SP" }
)";

TEST(QsoLineSplitterTest, ReadsTheFieldsOnlySomeStationsSendAsEachSenderSendsThem) {
  ExpectReadings(ParseContestDefinition(kCountyContest, "county.toml"),
                 {
                     {"3550 CW 2024-04-20 1402 SP2AAA 599 001PBM DL1ABC 599 012",
                      "3550 CW 2024-04-20 1402 | SP2AAA 599 001 P BM | DL1ABC 599 012  "},
                     {"3550 CW 2024-04-20 1402 SP2AAA 599001PBM SQ9BBB 599 7 S KR",
                      "3550 CW 2024-04-20 1402 | SP2AAA 599 001 P BM | SQ9BBB 599 7 S KR"},
                     {"3550 CW 2024-04-20 1402 SP2AAA 599 001 PBM SQ9BBB 599 7SKR",
                      "3550 CW 2024-04-20 1402 | SP2AAA 599 001 P BM | SQ9BBB 599 7 S KR"},
                     {"3550 CW 2024-04-20 1402 DL1ABC 599 012 SP2AAA 599 1PBM",
                      "3550 CW 2024-04-20 1402 | DL1ABC 599 012   | SP2AAA 599 1 P BM"},
                     {"3550 CW 2024-04-20 1402 DL1ABC 599012 OK1XYZ 599 3 1",
                      "3550 CW 2024-04-20 1402 | DL1ABC 599 012   | OK1XYZ 599 3   | 1"},
                 });
  // A Polish station that leaves out its county, and one from elsewhere that sends one, do not
  // fit: each side must be as its sender sends it.
  const std::string layout =
      "frequency mode date time own-call rst serial [voivodeship] [county] worked-call rst serial "
      "[voivodeship] [county] [transmitter-id]";
  const TFaultCase cases[] = {
      {"3550 CW 2024-04-20 1402 SP2AAA 599 001 DL1ABC 599 012",
       {Fault(TFindingKind::kLayoutMismatch, TFieldSide::kNone, "", "10", layout)}},
      {"3550 CW 2024-04-20 1402 DL1ABC 599 012PBM SP2AAA 599 001PBM",
       {Fault(TFindingKind::kLayoutMismatch, TFieldSide::kNone, "", "10", layout)}},
      {"3550 CW 2024-04-20 1402 SP2AAA 599 001 X BM DL1ABC 599 012",
       {Fault(TFindingKind::kFieldMismatch, TFieldSide::kSent, "voivodeship", "X", "B|C|P|S")}},
      // Read but for a worked call that is no call sign, glued fields and all; a line without
      // its worked call is not read so.
      {"3550 CW 2024-04-20 1402 DL1ABC 599 012 SPJHY 599 3SBY",
       {Fault(TFindingKind::kBadCall, TFieldSide::kWorkedCall, "", "SPJHY", "")}},
      {"3550 CW 2024-04-20 1402 DL1ABC 599 012 599 3SBY",
       {Fault(TFindingKind::kLayoutMismatch, TFieldSide::kNone, "", "9", layout)}},
  };
  const TContestDefinition definition = ParseContestDefinition(kCountyContest, "county.toml");
  TNameTable names;
  TQsoLineSplitter splitter(definition, names);
  TPolandOnly places(names);
  for (const TFaultCase& c : cases) {
    TQsoFields fields;
    std::vector<TLogFinding> findings;
    EXPECT_FALSE(splitter.Split(c.Line, nullptr, places, fields, findings)) << c.Line;
    std::vector<std::string> described;
    for (const TLogFinding& finding : findings) {
      described.push_back(Described(finding));
    }
    EXPECT_EQ(described, c.Findings) << c.Line;
  }
  // The fields of the line refused for its worked call alone stay as read.
  TQsoFields fields;
  std::vector<TLogFinding> findings;
  EXPECT_FALSE(splitter.Split("3550 CW 2024-04-20 1402 DL1ABC 599 012 SPJHY 599 3SBY", nullptr,
                              places, fields, findings));
  EXPECT_EQ(fields.WorkedCall, "SPJHY");
  EXPECT_EQ(std::vector<std::string>(fields.Values.begin() + 4, fields.Values.begin() + 8),
            (std::vector<std::string>{"599", "3", "S", "BY"}));
}

TEST(QsoLineSplitterTest, DemandsATransmitterIdWhereTheLayoutDoes) {
  const TContestDefinition definition = ParseContestDefinition(R"(name = "Two"
[qso]
sent = ["rst"]
received = ["rst"]
transmitter-id = "required"
[field.rst]
pattern = '\d{3}'
)",
                                                               "two.toml");
  TNameTable names;
  TQsoLineSplitter splitter(definition, names);
  TPolandOnly places(names);
  TQsoFields fields;
  std::vector<TLogFinding> findings;
  EXPECT_TRUE(splitter.Split("3512 CW 2025-04-05 1502 DL1ABC 599 SP9XYZ 599 0", nullptr, places,
                             fields, findings));
  EXPECT_EQ(fields.Transmitter, "0");
  EXPECT_FALSE(splitter.Split("3512 CW 2025-04-05 1502 DL1ABC 599 SP9XYZ 599", nullptr, places,
                              fields, findings));
  ASSERT_EQ(findings.size(), 1U);
  EXPECT_EQ(findings[0].Kind, TFindingKind::kLayoutMismatch);
  EXPECT_EQ(places.Asked(), 0);
}

// A long chain of glued fields is searched with every dead end remembered, so even a line made
// to be hard is split at once.
TEST(QsoLineSplitterTest, SplitsAChainOfGluedFieldsWithoutTryingEveryWay) {
  std::string toml = "name = \"Chain\"\n[qso]\nsent = [";
  for (int i = 0; i < 16; ++i) {
    toml += (i == 0 ? "\"f" : ", \"f") + std::to_string(i) + "\"";
  }
  toml += "]\nreceived = []\n";
  for (int i = 0; i < 16; ++i) {
    toml +=
        "[field.f" + std::to_string(i) + "]\npattern = '\\d+'\n" + (i == 0 ? "" : "glued = true\n");
  }
  const TContestDefinition definition = ParseContestDefinition(toml, "chain.toml");
  TNameTable names;
  TQsoLineSplitter splitter(definition, names);
  TPolandOnly places(names);
  TQsoFields fields;
  std::vector<TLogFinding> findings;
  // 60 digits and a letter at the end: no reading exists, and there are C(60, 15) ways to try.
  const std::string line = "3512 CW 2025-04-05 1502 DL1ABC " + std::string(60, '1') + "X SP9XYZ";
  EXPECT_FALSE(splitter.Split(line, nullptr, places, fields, findings));
  const std::string fits = "3512 CW 2025-04-05 1502 DL1ABC " + std::string(60, '1') + " SP9XYZ";
  EXPECT_TRUE(splitter.Split(fits, nullptr, places, fields, findings));
  EXPECT_EQ(fields.Values[0].size(), 45U);  // the first fields take all they can
}

}  // namespace
}  // namespace logwer
