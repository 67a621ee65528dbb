// Tests of the reading of ADIF logs: the header's fields, each record as a contact by the
// definition's [adif] table, the station's call and locator, and every finding of a bad record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/definition/utc_minute.h"
#include "scoring/logs/log_reading_fixture.h"

namespace logwer {
namespace {

using testing::FileOf;
using testing::Finding;
using testing::FindingTexts;
using testing::TLogReading;
using testing::VhfContest;
using Texts = std::vector<std::string>;

// A field as ADIF writes it.
std::string Field(const std::string& name, const std::string& value) {
  return "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
}

// DL1ABC's record of a contact with worked, the fields given replacing or adding to the usual.
std::string Record(const std::string& worked,
                   const std::vector<std::pair<std::string, std::string>>& changes = {}) {
  std::vector<std::pair<std::string, std::string>> fields = {{"STATION_CALLSIGN", "DL1ABC"},
                                                             {"MY_GRIDSQUARE", "JO62QM"},
                                                             {"CALL", worked},
                                                             {"QSO_DATE", "20240907"},
                                                             {"TIME_ON", "142530"},
                                                             {"BAND", "2m"},
                                                             {"MODE", "SSB"},
                                                             {"RST_SENT", "59"},
                                                             {"RST_RCVD", "59"},
                                                             {"STX", "1"},
                                                             {"SRX", "003"},
                                                             {"GRIDSQUARE", "JO90SK"}};
  for (const auto& [name, value] : changes) {
    bool replaced = false;
    for (auto& field : fields) {
      if (field.first == name) {
        field.second = value;
        replaced = true;
      }
    }
    if (!replaced) {
      fields.emplace_back(name, value);
    }
  }
  std::string text;
  for (const auto& [name, value] : fields) {
    if (!value.empty()) {
      text += Field(name, value);
    }
  }
  return text + "<EOR>";
}

const std::string kHeader = "Exported by a logger\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>Test <EOH>";

TEST(AdifLogReadingTest, ReadsTheHeaderAndEachRecordAsAContact) {
  TLogReading reading(VhfContest());
  const TParsedLog log = reading.Read(FileOf({kHeader, Record("SP9XYZ"),
                                              Record("SP6ABC", {{"TIME_ON", "1440"},
                                                                {"BAND", ""},
                                                                {"FREQ", "144.300"},
                                                                {"MODE", "CW"},
                                                                {"SRX", ""},
                                                                {"SRX_STRING", "004"},
                                                                {"GRIDSQUARE", "jo80lr12"}})}),
                                      "dl1abc.log");
  ASSERT_EQ(log.Rejection, TRejection::kNone);
  EXPECT_EQ(FindingTexts(log),
            (Texts{Finding(0, TFindingKind::kMissingCategory, "CATEGORY-BAND"),
                   Finding(0, TFindingKind::kMissingCategory, "CATEGORY-OPERATOR")}));
  EXPECT_EQ(log.Call, "DL1ABC");
  ASSERT_NE(log.Tag("PROGRAMID"), nullptr);
  EXPECT_EQ(log.Tag("PROGRAMID")->Value, "Test");
  ASSERT_EQ(log.Contacts.Contacts.size(), 2U);
  const TContact& first = log.Contacts.Contacts[0];
  EXPECT_EQ(first.Line, 3U);
  EXPECT_EQ(first.BandOf(), TCabrilloBand::k2M);
  EXPECT_EQ(first.ModeOf(), TMode::kPH);
  EXPECT_EQ(first.Minute, *UtcMinute(2024, 9, 7, 14, 25));
  EXPECT_EQ(reading.Names().Text(first.WorkedCall), "SP9XYZ");
  EXPECT_EQ(reading.SlotText(log, 0, 2), "JO62QM");
  EXPECT_EQ(log.Contacts.KeysOf(0)[4], 4U);  // SRX 003
  // The second: its band from FREQ, its serial from SRX_STRING, the locator's 8 characters cut
  // to the 6 of the sub-square.
  const TContact& second = log.Contacts.Contacts[1];
  EXPECT_EQ(second.State, TContactState::kValid);
  EXPECT_EQ(second.BandOf(), TCabrilloBand::k2M);
  EXPECT_EQ(second.ModeOf(), TMode::kCW);
  EXPECT_EQ(log.Contacts.KeysOf(1)[4], 5U);
  EXPECT_EQ(reading.SlotText(log, 1, 5), "JO80LR");
}

// The call from STATION_CALLSIGN, else OPERATOR, else the file's name with a finding.
TEST(AdifLogReadingTest, TakesTheStationsCallFromItsFieldsOrElseTheFilesName) {
  TLogReading reading(VhfContest());
  const TParsedLog byOperator = reading.Read(
      FileOf({Record("SP9XYZ", {{"STATION_CALLSIGN", ""}, {"OPERATOR", "DL1ABC"}})}), "log.adi");
  EXPECT_EQ(byOperator.Call, "DL1ABC");
  EXPECT_EQ(FindingTexts(byOperator).size(), 2U);  // the two categories
  const TParsedLog byName =
      reading.Read(FileOf({Record("SP9XYZ", {{"STATION_CALLSIGN", ""}})}), "dl1abc-2m.adi");
  EXPECT_EQ(byName.Call, "DL1ABC");
  EXPECT_EQ(FindingTexts(byName)[0],
            Finding(0, TFindingKind::kNoCallsign, "STATION_CALLSIGN, OPERATOR DL1ABC"));
  EXPECT_EQ(byName.Contacts.Contacts[0].State, TContactState::kValid);
  const TParsedLog none =
      reading.Read(FileOf({Record("SP9XYZ", {{"STATION_CALLSIGN", ""}})}), "export.adi");
  EXPECT_EQ(none.Call, "");
  EXPECT_EQ(FindingTexts(none)[0],
            Finding(0, TFindingKind::kNoCallsign, "STATION_CALLSIGN, OPERATOR"));
  EXPECT_EQ(none.Contacts.Contacts[0].State, TContactState::kInvalid);
}

// A station keeps its call and its place: another is a finding that does not take the contact
// out. A field no record holds is the header's, where it has one.
TEST(AdifLogReadingTest, HoldsEachRecordsOwnCallAndLocatorAgainstTheLogs) {
  TLogReading reading(VhfContest());
  const TParsedLog log = reading.Read(
      FileOf({"<MY_GRIDSQUARE:6>JO62QM <EOH>", Record("SP9XYZ", {{"MY_GRIDSQUARE", ""}}),
              Record("SP6ABC", {{"MY_GRIDSQUARE", "JO62QN"}}),
              Record("OK1ABC", {{"STATION_CALLSIGN", "DL1ABD"}})}),
      "DL1ABC.adi");
  const Texts findings = FindingTexts(log);
  ASSERT_EQ(findings.size(), 4U);
  EXPECT_EQ(findings[2], Finding(3, TFindingKind::kOwnLocatorChanged, "JO62QN > JO62QM"));
  EXPECT_EQ(findings[3], Finding(4, TFindingKind::kOwnCallDiffers, "DL1ABD > DL1ABC"));
  for (const TContact& contact : log.Contacts.Contacts) {
    EXPECT_EQ(contact.State, TContactState::kValid);
  }
  EXPECT_EQ(reading.SlotText(log, 0, 2), "JO62QM");
}

TEST(AdifLogReadingTest, EveryBadRecordIsAFindingWithItsLineAndDoesNotCount) {
  struct TCase {
    std::vector<std::pair<std::string, std::string>> Changes;
    TFindingKind Kind;
    std::string Finding;
  };
  const TCase cases[] = {
      {{{"BAND", "60m"}},
       TFindingKind::kBadRecordField,
       "BAND 60m > 160M, 80M, ... 2M, 70CM, 23CM ..."},
      {{{"BAND", ""}, {"FREQ", "144,3x"}}, TFindingKind::kBadRecordField, "FREQ 144,3x > MHz"},
      {{{"BAND", "20m"}}, TFindingKind::kBandNotPermitted, "20M"},
      {{{"MODE", ""}}, TFindingKind::kBadRecordField, "MODE > CW, SSB, FM, RTTY, FT8 ..."},
      {{{"MODE", "FT8"}}, TFindingKind::kModeNotPermitted, "DG"},
      {{{"QSO_DATE", "240907"}}, TFindingKind::kBadRecordField, "QSO_DATE 240907 > YYYYMMDD"},
      {{{"TIME_ON", "14253"}}, TFindingKind::kBadRecordField, "TIME_ON 14253 > HHMM[SS]"},
      {{{"GRIDSQUARE", "JO90"}}, TFindingKind::kShortLocator, "locator JO90 > AA00AA-RR99XX"},
      {{{"CALL", ""}}, TFindingKind::kBadCall, ""},
      {{{"SRX", ""}}, TFindingKind::kFieldMismatch, "serial > \\d{1,4}"},
  };
  TLogReading reading(VhfContest());
  for (const TCase& c : cases) {
    const TParsedLog log = reading.Read(
        FileOf({kHeader, Record("SP6ABC"), Record("SP9XYZ", c.Changes)}), "DL1ABC.adi");
    const Texts findings = FindingTexts(log);
    ASSERT_EQ(findings.size(), 3U) << c.Finding;
    EXPECT_EQ(findings[2], Finding(4, c.Kind, c.Finding));
    EXPECT_EQ(log.Contacts.Contacts[1].State, TContactState::kInvalid) << c.Finding;
    EXPECT_EQ(log.Contacts.Contacts[0].State, TContactState::kValid) << c.Finding;
  }
  // A specifier that is none, inside a record, says it may be read wrong.
  const TParsedLog bad = reading.Read(
      FileOf({kHeader, "<CALL:6>SP9XYZ <GRIDSQUARE:x>JO90SK " + Record("SP9XYZ")}), "DL1ABC.adi");
  EXPECT_EQ(FindingTexts(bad)[2],
            Finding(3, TFindingKind::kBadRecordField, "ADIF <GRIDSQUARE:x> > <NAME:LENGTH>"));
}

// A file that ends inside a record keeps the record, with a finding; a log written on one line
// far longer than any Cabrillo line is read to its end.
TEST(AdifLogReadingTest, ReadsARecordCutShortAndALogOnOneLongLine) {
  TLogReading reading(VhfContest());
  std::string cut = FileOf({kHeader, Record("SP6ABC"), Record("SP9XYZ")});
  cut.resize(cut.size() - std::string("<EOR>\r\n").size());
  const TParsedLog log = reading.Read(cut, "DL1ABC.adi");
  ASSERT_EQ(log.Contacts.Contacts.size(), 2U);
  EXPECT_EQ(FindingTexts(log).back(), Finding(4, TFindingKind::kRecordNotEnded));
  EXPECT_EQ(log.Contacts.Contacts[1].State, TContactState::kValid);

  std::string line = "<ADIF_VER:5>3.1.4 <EOH>";
  for (int i = 0; i < 40; ++i) {
    line += Record("SP" + std::to_string(i % 10) + "AB" + std::string(1, char('A' + i / 10)),
                   {{"COMMENT", std::string(100, 'x')}});
  }
  ASSERT_GT(line.size(), TWholeLogReader::kMaxLineLength * 2);
  const TParsedLog oneLine = reading.Read(line, "DL1ABC.adi");
  EXPECT_EQ(oneLine.Contacts.Contacts.size(), 40U);
  EXPECT_EQ(FindingTexts(oneLine).size(), 2U);  // the two categories
}

// ADIF is known by its content, a header of free text before it or not; in a Cabrillo log an
// ADIF-like line is a line of that log.
TEST(AdifLogReadingTest, IsKnownByItsContentAndACabrilloLogStaysOne) {
  TLogReading reading(VhfContest());
  for (const char* name : {"DL1ABC.log", "DL1ABC.cbr", "DL1ABC.adif"}) {
    EXPECT_EQ(reading.Read(FileOf({kHeader, Record("SP9XYZ")}), name).Contacts.Contacts.size(), 1U)
        << name;
  }
  const TParsedLog cabrillo =
      reading.Read(FileOf({"START-OF-LOG: 3.0", "CALLSIGN: DL1ABC", "<CALL:6>SP9XYZ <EOR>",
                           "QSO: 144 PH 2024-09-07 1425 DL1ABC 59 001 JO62QM SP9XYZ 59 003 JO90SK",
                           "END-OF-LOG:"}),
                   "DL1ABC.log");
  EXPECT_EQ(cabrillo.Contacts.Contacts.size(), 1U);
  EXPECT_EQ(FindingTexts(cabrillo)[2], Finding(3, TFindingKind::kNotCabrilloLine));
}

// A Cabrillo log's own locator is its header's GRID-LOCATOR: a QSO line that sends another is
// a finding too.
TEST(AdifLogReadingTest, ACabrilloLogsOwnLocatorIsItsHeaders) {
  TLogReading reading(VhfContest());
  const TParsedLog log =
      reading.Read(FileOf({"START-OF-LOG: 3.0", "CALLSIGN: DL1ABC", "CATEGORY-BAND: 2M",
                           "CATEGORY-OPERATOR: SINGLE-OP", "GRID-LOCATOR: jo62qm",
                           "QSO: 144 PH 2024-09-07 1425 DL1ABC 59 001 JO62QM SP9XYZ 59 003 JO90SK",
                           "QSO: 144 PH 2024-09-07 1440 DL1ABC 59 002 JO62QN SP6ABC 59 003 JO80LR",
                           "END-OF-LOG:"}),
                   "DL1ABC.log");
  EXPECT_EQ(FindingTexts(log),
            Texts{Finding(7, TFindingKind::kOwnLocatorChanged, "JO62QN > JO62QM")});
}

TEST(AdifLogReadingTest, IsRefusedByAContestThatTakesNoAdifLogs) {
  TLogReading reading(R"(name = "HF"
[qso]
sent = ["rst"]
received = ["rst"]
[field.rst]
pattern = '\d{3}'
)");
  EXPECT_EQ(reading.Read(FileOf({kHeader, Record("SP9XYZ")}), "DL1ABC.adi").Rejection,
            TRejection::kNoAdifMapping);
}

}  // namespace
}  // namespace logwer
