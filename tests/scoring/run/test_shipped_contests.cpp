// The shipped contest definitions scoring a few real-looking logs each, against figures worked out
// by hand from each contest's rules: the category, the place, the points, the multipliers and the
// score of every log, and the place in a ranking where a log has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scoring/countries/country_table.h"
#include "scoring/countries/known_calls.h"
#include "scoring/definition/contest_definition_reader.h"
#include "scoring/run/results_run.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

// Given by the build; the tests skip when hamradio-files is not installed.
const std::string kHamradioFiles = LOGWER_HAMRADIO_FILES;

// The rows of a CSV file, each by its header's names.
std::vector<std::map<std::string, std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> lines(1);
  std::string field;
  bool quoted = false;
  bool fieldQuoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = fieldQuoted = true;
    } else if (c == ',' || c == '\n') {
      lines.back().push_back(field);
      field.clear();
      fieldQuoted = false;
      if (c == '\n') {
        lines.emplace_back();
      }
    } else if (c != '\r') {
      field += c;
    }
  }
  if (!field.empty() || fieldQuoted) {
    lines.back().push_back(field);
  }
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t line = 1; line < lines.size(); ++line) {
    if (lines[line].empty()) {
      continue;
    }
    std::map<std::string, std::string> row;
    for (std::size_t column = 0; column < lines[0].size() && column < lines[line].size();
         ++column) {
      row[lines[0][column]] = lines[line][column];
    }
    rows.push_back(row);
  }
  return rows;
}

struct TScored {
  const char* call;
  const char* category;
  const char* place;
  const char* points;
  const char* multipliers;
  const char* score;
  const char* ranking = "";  // a ranking's column, its group and the place in it
  const char* group = "";
  const char* rankingPlace = "";
};

struct TContestCase {
  const char* contest;  // a shipped definition and its folder of samples
  std::vector<TScored> logs;
};

class ShippedContestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kHamradioFiles + "/cty.dat") ||
        !std::filesystem::exists(kHamradioFiles + "/MASTER.SCP")) {
      GTEST_SKIP() << "hamradio-files is not installed in " << kHamradioFiles;
    }
  }
};

TEST_F(ShippedContestsTest, ScoreTheSamplesAsWorkedOutByHand) {
  const std::vector<TContestCase> cases = {
      // 3 points a contact with another continent, 1 with another country of one's own (2
      // within North America); zones and countries counted on each band. SA6RTD busted the
      // zone R7RF sent.
      {"cq-ww-dx",
       {{"R7RF", "SO AB HIGH", "1", "22", "16", "352", "Continent", "SO AB HIGH – Europe", "1"},
        {"W7RPG", "SO AB HIGH", "2", "15", "10", "150"},
        {"SA6RTD", "SO 10M HIGH", "1", "6", "4", "24"},
        {"R9AP", "MULTI-SINGLE HIGH", "1", "12", "8", "96"}}},
      // Points by band and by continent, a multiplier a prefix over the whole contest.
      {"cq-wpx",
       {{"R7RF", "SO AB HIGH", "1", "34", "4", "136"},
        {"W7RPG", "SO AB HIGH", "2", "24", "3", "72"},
        {"SA6RTD", "SO 10M HIGH", "1", "6", "2", "12"},
        {"R9AP", "MULTI-SINGLE HIGH", "1", "15", "2", "30"}}},
      // 3 points a contact between W/VE and the rest; W4XJ received the power as K, 1K, 1000
      // and KW alike, logged a duplicate and a unique, and keeps a contact whose call I3CRW
      // busted.
      {"arrl-dx",
       {{"W4XJ", "SO AB LOW", "1", "30", "10", "300", "State or province", "SO AB LOW – RI", "1"},
        {"I3CRW", "SO AB LOW", "2", "12", "4", "48", "Country", "SO AB LOW – Italy", "1"},
        {"OK1KJA", "SO AB LOW", "3", "9", "3", "27", "Continent", "SO AB LOW – Europe", "2"},
        {"G4DBW", "SO 160M", "1", "3", "1", "3"}}},
      // 1 point in one's own zone, 3 in one's continent, 5 beyond; zones and HQ stations once a
      // band and mode.
      {"iaru-hf",
       {{"R7RF", "SO MIXED LOW", "1", "31", "7", "217"},
        {"R9AP", "MULTI-SINGLE", "1", "25", "5", "125"},
        {"W7RPG", "MULTI-SINGLE", "2", "5", "1", "5"},
        {"SA6RTD", "SOU MIXED HIGH", "1", "23", "4", "92", "ITU zone", "SOU MIXED HIGH – 18",
         "1"}}},
      // Kansas counties worked from outside, states, provinces and DX from inside; N0SSM a
      // Kansas mobile ranked by the county it sends.
      {"kansas-qso-party",
       {{"K4SRQ", "Outside Kansas, single operator, high power", "1", "6", "2", "12"},
        {"WA2AAN", "Outside Kansas, single operator, high power", "2", "3", "1", "3"},
        {"N0SSM", "Kansas mobile, multi-operator, one radio", "1", "21", "2", "42", "County",
         "Kansas mobile, multi-operator, one radio – LOG", "1"},
        {"KD0TYU", "Kansas, single operator, high power", "1", "27", "3", "81"}}},
      // Categories alone: the rules' scoring is not among the stored copies.
      {"umb",
       {{"EA3INX", "G – stacje zagraniczne", "1", "0", "0", "0"},
        {"KC8CDQ", "G – stacje zagraniczne", "1", "0", "0", "0"},
        {"LZ7X", "G – stacje zagraniczne", "1", "0", "0", "0"},
        {"SP6TRH", "E – pozostałe stacje polskie, SSB", "1", "0", "0", "0"}}},
      // Polish districts as multipliers, a band's contacts for 3 points; foreign stations
      // ranked by country, QRP ones by continent, Polish ones apart.
      {"sp-dx-contest",
       {{"SP6TRH", "A. MOAB MIXED", "1", "20", "9", "180", "Stacje polskie", "A. MOAB MIXED", "1"},
        {"KC8CDQ", "A. MOAB MIXED", "2", "12", "3", "36", "Kraje",
         "A. MOAB MIXED – United States of America", "1"},
        {"EA3INX", "B. SOAB MIXED HP", "1", "12", "4", "48", "Kraje", "B. SOAB MIXED HP – Spain",
         "1"},
        {"LZ7X", "D. SOAB MIXED QRP", "1", "3", "1", "3", "QRP: kontynenty",
         "D. SOAB MIXED QRP – Europe", "1"}}},
  };
  const TKnownCalls known = TKnownCalls::FromFile(kHamradioFiles + "/MASTER.SCP");
  for (const TContestCase& c : cases) {
    SCOPED_TRACE(c.contest);
    const TContestDefinition definition =
        ReadContestDefinition(std::string(LOGWER_CONTESTS_DIR) + "/" + c.contest + ".toml");
    const TCountryTable countries =
        TCountryTable::FromFile(kHamradioFiles + "/cty.dat", definition.Countries);
    const std::string samples = std::string(LOGWER_SAMPLES_DIR) + "/" + c.contest;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    testing::TTempFolder out;
    {
      TOutputFolder output(out.PathOf("results"));
      WriteContestResults(samples, files, files, definition, &countries, &known,
                          TLanguage::kEnglish, 2, output);
      output.Commit();
    }
    const std::vector<std::map<std::string, std::string>> rows =
        CsvRows(out.Read("results/results.csv"));
    ASSERT_EQ(rows.size(), c.logs.size());
    for (const TScored& log : c.logs) {
      const auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const auto& r) { return r.at("Call") == log.call; });
      ASSERT_NE(row, rows.end()) << log.call;
      EXPECT_EQ(row->at("Category"), log.category) << log.call;
      EXPECT_EQ(row->at("Place"), log.place) << log.call;
      EXPECT_EQ(row->at("Points"), log.points) << log.call;
      EXPECT_EQ(row->at("Multipliers"), log.multipliers) << log.call;
      EXPECT_EQ(row->at("Score"), log.score) << log.call;
      if (*log.ranking != '\0') {
        EXPECT_EQ(row->at(log.ranking), log.group) << log.call;
        EXPECT_EQ(row->at(std::string(log.ranking) + ": place"), log.rankingPlace) << log.call;
      }
    }
    // The page shows the bonus and the contacts outside the entry only where a log has some.
    const std::string page = out.Read("results/results.html");
    for (const std::string column : {"Bonus points", "Outside the entry"}) {
      const bool some = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
        return row.contains(column) && row.at(column) != "0";
      });
      EXPECT_EQ(page.find("<th>" + column + "</th>") != std::string::npos, some) << column;
    }
  }
}

}  // namespace
}  // namespace logwer
