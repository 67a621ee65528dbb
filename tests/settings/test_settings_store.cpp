#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "settings/ini_file_error.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using namespace std::string_literals;

const TShortDateFormat kDayFirst{"dd.mm.yyyy", '.'};
const TSettingsEnvironment kEnv{kDayFirst, TDate{2025, 6, 15}};

class SettingsStore : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) { return folder_.Write("logwer.ini", bytes); }

  TCheckCriteria Load(const std::string& bytes, const TSettingsEnvironment& env = kEnv) {
    TCheckCriteria criteria;
    LoadRules(Write(bytes), criteria, env);
    return criteria;
  }

  logwer::testing::TTempFolder folder_;
};

TCheckCriteria InitialWithout80M() {
  TCheckCriteria criteria;
  criteria.Bands.Set(TBand::bd80M, false);
  return criteria;
}

TEST_F(SettingsStore, TellsWhetherTheFileExists) {
  EXPECT_FALSE(SettingsFileExists(folder_.PathOf("logwer.ini")));
  EXPECT_FALSE(SettingsFileExists(folder_.MakeFolder("logwer.ini")));
  EXPECT_TRUE(SettingsFileExists(folder_.Write("other.ini", "")));
}

TEST_F(SettingsStore, OnlyParametry80MOffClearsThatBandAlone) {
  EXPECT_EQ(Load("[Parametry]\r\n80M=0\r\n"), InitialWithout80M());
}

TEST_F(SettingsStore, FilesWithoutSettingsLeaveTheInitialValues) {
  EXPECT_EQ(Load(""), TCheckCriteria{});
  EXPECT_EQ(Load("\0\x01\xFF\xFE\x1A\r\n\0\0[\0]\n=\n"s), TCheckCriteria{});
  EXPECT_EQ(LoadFolder(Write("\0\0\0"s), "/start"), "/start");
  // Reading never fails: a missing file or one that cannot be read gives the defaults.
  EXPECT_EQ(LoadFolder(folder_.PathOf("missing.ini"), "/start"), "/start");
  const std::string unreadable = folder_.MakeFolder("folder.ini");
  TCheckCriteria criteria;
  LoadRules(unreadable, criteria, kEnv);
  EXPECT_EQ(criteria, TCheckCriteria{});
  EXPECT_EQ(LoadFolder(unreadable, "/start"), "/start");
}

TEST_F(SettingsStore, ReadsOddlyWrittenFilesAsTheProfileRulesSay) {
  const TCheckCriteria criteria = Load(
      "\t[ kryteria ]\t\n"
      "  DATA  =  0  \n"
      "czas\n"                       // no '=': not a key, Czas stays on
      "Pasmo=\"0\"\n"                // quotes dropped
      "Pasmo=1\n"                    // a repeated key: the first counts
      "[Kryteria]\r\nRaporty=0\r\n"  // a repeated section: only the first counts
      "[PARAMETRY]\n"
      "Koniec=" +
      std::string(3000, '9') + "\n");
  TCheckCriteria expected;
  expected.CheckDate = false;
  expected.CheckBand = false;
  expected.EndTime = std::string(2047, '9');
  EXPECT_EQ(criteria, expected);
}

struct GroupCase {
  const char* keys;
  TGroupKind kind;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.keys));
}

class GroupButtons : public SettingsStore, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupButtons, AreSetOneAfterAnother) {
  const std::string keys = GetParam().keys;
  EXPECT_EQ(Load("[Grupa nadawana]\r\n" + keys).SentGroupKind, GetParam().kind) << keys;
  EXPECT_EQ(Load("[Grupa odebrana]\r\n" + keys).ReceivedGroupKind, GetParam().kind) << keys;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupButtons,
    ::testing::Values(GroupCase{"Cyfry=1\r\nCyfry/Litery=1\r\n", TGroupKind::gkDigitsLetters},
                      GroupCase{"Cyfry=1\r\nLitery=1\r\n", TGroupKind::gkLetters},
                      GroupCase{"Cyfry=1\r\nLitery=0\r\nCyfry/Litery=0\r\n", TGroupKind::gkDigits},
                      GroupCase{"Cyfry=0\r\nLitery=0\r\nCyfry/Litery=0\r\n", TGroupKind::gkNone},
                      GroupCase{"Litery=1\r\n", TGroupKind::gkLetters},
                      GroupCase{"Cyfry/Litery=0\r\n", TGroupKind::gkNone},
                      GroupCase{"Cyfry=2\r\n", TGroupKind::gkDigits},
                      GroupCase{"cyfry/litery=0x0\r\nCyfry=$1\r\n", TGroupKind::gkDigits},
                      GroupCase{"Cyfry=yes\r\nCyfry/Litery=true\r\n",
                                TGroupKind::gkDigitsLetters}));

struct BoolCase {
  const char* value;
  bool categoryRead;  // Kategoria starts off
  bool dateRuleRead;  // Data starts on
};

void PrintTo(const BoolCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.value));
}

class StoredBooleans : public SettingsStore, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(StoredBooleans, ReadWithTheIntegerConversion) {
  const std::string value = GetParam().value;
  const TCheckCriteria criteria =
      Load("[Kryteria]\r\nKategoria=" + value + "\r\nData=" + value + "\r\n");
  EXPECT_EQ(criteria.CheckCategory, GetParam().categoryRead) << value;
  EXPECT_EQ(criteria.CheckDate, GetParam().dateRuleRead) << value;
}

INSTANTIATE_TEST_SUITE_P(Values, StoredBooleans,
                         ::testing::Values(BoolCase{"1", true, true}, BoolCase{"0", false, false},
                                           BoolCase{"2", true, true}, BoolCase{"-1", true, true},
                                           BoolCase{"0x10", true, true},
                                           BoolCase{"000", false, false},
                                           // Values that do not convert count as missing.
                                           BoolCase{"yes", false, true}, BoolCase{"", false, true},
                                           BoolCase{"1x", false, true},
                                           BoolCase{"1.0", false, true}));

struct DateCase {
  const char* file;
  TShortDateFormat format;
  TDate date;
};

void PrintTo(const DateCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.file)) << " as " << c.format.Pattern;
}

class StoredDate : public SettingsStore, public ::testing::WithParamInterface<DateCase> {};

TEST_P(StoredDate, FallsBackToTodayWhenThePickerCannotHoldIt) {
  const DateCase& c = GetParam();
  EXPECT_EQ(Load(c.file, {c.format, kEnv.Today}).ContestDate, c.date) << c.file;
}

const TDate kInitialDate = TCheckCriteria{}.ContestDate;

INSTANTIATE_TEST_SUITE_P(
    Dates, StoredDate,
    ::testing::Values(DateCase{"[Parametry]\r\nData=04.01.2009\r\n", kDayFirst, {2009, 1, 4}},
                      DateCase{"[Parametry]\r\nData=1/4/09\r\n", {"m/d/yy", '/'}, {2009, 1, 4}},
                      DateCase{"[Parametry]\r\nData=not a date\r\n", kDayFirst, kEnv.Today},
                      DateCase{"[Parametry]\r\nData=\r\n", kDayFirst, kEnv.Today},
                      DateCase{"[Parametry]\r\nData=01.10.2007\r\n", {"m/d/yy", '/'}, kEnv.Today},
                      DateCase{"[Parametry]\r\nData=31.12.1600\r\n", kDayFirst, kEnv.Today},
                      DateCase{"[Parametry]\r\nData=1.1.1601\r\n", kDayFirst, {1601, 1, 1}},
                      DateCase{"[Parametry]\r\nData=31.12.9999\r\n", kDayFirst, {9999, 12, 31}},
                      // A missing key reads as the current date written out, and back.
                      DateCase{"[Parametry]\r\n", kDayFirst, kInitialDate},
                      DateCase{"[Parametry]\r\n", {"dd-mmm-yyyy", '-'}, kEnv.Today}));

TEST_F(SettingsStore, ReadsAWindowsWrittenFile) {
  const std::string path = Write(
      "[Kryteria]\r\nData=0\r\nCzas=1\r\nPasmo=0\r\nRaporty=1\r\nKategoria=1\r\n"
      "Grupa nadawana=0\r\nGrupa odebrana=1\r\n"
      "[Grupa nadawana]\r\nCyfry=1\r\nLitery=0\r\nCyfry/Litery=0\r\n"
      "[Grupa odebrana]\r\nCyfry=0\r\nLitery=1\r\nCyfry/Litery=0\r\n"
      "[Parametry]\r\nData=04.01.2009\r\nPocz\xB9tek=1500 \r\nKoniec=\"16 59\"\r\n"
      "160M=1\r\n80M=1\r\n40M=0\r\n20M=0\r\n15M=0\r\n10M=0\r\n2M=1\r\n70CM=1\r\n"
      "Katalog=C:\\Zawody\\Logi SP9\r\n");
  TCheckCriteria criteria;
  LoadRules(path, criteria, kEnv);

  TCheckCriteria expected;
  expected.CheckDate = false;
  expected.CheckBand = false;
  expected.CheckCategory = true;
  expected.CheckSentGroup = false;
  expected.CheckReceivedGroup = true;
  expected.SentGroupKind = TGroupKind::gkDigits;
  expected.ReceivedGroupKind = TGroupKind::gkLetters;
  expected.Bands.Include(TBand::bd160M);
  expected.Bands.Include(TBand::bd2M);
  expected.Bands.Include(TBand::bd70CM);
  expected.ContestDate = {2009, 1, 4};
  expected.StartTime = "1500";  // the trailing blank does not survive the file
  expected.EndTime = "16 59";
  EXPECT_EQ(criteria, expected);
  EXPECT_EQ(LoadFolder(path, ""), "C:\\Zawody\\Logi SP9");
}

TCheckCriteria Changed() {
  TCheckCriteria criteria;
  criteria.CheckDate = false;
  criteria.CheckCategory = true;
  criteria.CheckReceivedGroup = true;
  criteria.SentGroupKind = TGroupKind::gkNone;
  criteria.ReceivedGroupKind = TGroupKind::gkLetters;
  criteria.Bands = TBandSet();
  criteria.Bands.Include(TBand::bd160M);
  criteria.Bands.Include(TBand::bd70CM);
  criteria.ContestDate = {2009, 1, 4};
  criteria.StartTime = "15\xB9";
  criteria.EndTime = "";
  return criteria;
}

TEST_F(SettingsStore, WritesEveryKeyInTheTablesOrder) {
  const std::string path = folder_.PathOf("logwer.ini");
  SaveAll(path, Changed(), "/logi", kDayFirst);
  EXPECT_EQ(folder_.Read("logwer.ini"),
            "[Kryteria]\r\nData=0\r\nCzas=1\r\nPasmo=1\r\nRaporty=1\r\nKategoria=1\r\n"
            "Grupa nadawana=1\r\nGrupa odebrana=1\r\n"
            "[Grupa nadawana]\r\nCyfry=0\r\nLitery=0\r\nCyfry/Litery=0\r\n"
            "[Grupa odebrana]\r\nCyfry=0\r\nLitery=1\r\nCyfry/Litery=0\r\n"
            "[Parametry]\r\nData=04.01.2009\r\nPocz\xB9tek=15\xB9\r\nKoniec=\r\n"
            "160M=1\r\n80M=0\r\n40M=0\r\n20M=0\r\n15M=0\r\n10M=0\r\n2M=0\r\n70CM=1\r\n"
            "Katalog=/logi\r\n");
}

TEST_F(SettingsStore, ReadsBackWhatItSaved) {
  const std::string path = folder_.PathOf("logwer.ini");
  // Reading must not trim or unquote a folder's name.
  for (const std::string& folder : {"/logi "s, "'x'"s, ""s}) {
    SaveAll(path, Changed(), folder, kDayFirst);
    TCheckCriteria criteria;
    LoadRules(path, criteria, kEnv);
    EXPECT_EQ(criteria, Changed());
    EXPECT_EQ(LoadFolder(path, "default"), folder);
  }
}

TEST_F(SettingsStore, StoresEmptyAFolderThatCannotReadBack) {
  const std::string path = folder_.PathOf("logwer.ini");
  TCheckCriteria criteria;
  criteria.StartTime = "15\n[Kryteria]";
  for (const std::string& folder : {"/a\nb"s, "/" + std::string(2047, 'x')}) {
    SaveAll(path, criteria, folder, kDayFirst);
    EXPECT_EQ(LoadFolder(path, "default"), "");
    TCheckCriteria loaded;
    LoadRules(path, loaded, kEnv);
    EXPECT_EQ(loaded.StartTime, "");
  }
}

TEST_F(SettingsStore, SavingKeepsTheLinesItDoesNotOwn) {
  const std::string path = Write(
      "; written by hand\r\n"
      "[Parametry]\n"
      "Katalog = /old\n"
      "Uwagi=zawody SP\xB9\n"
      "\n"
      "[Inne]\r\n"
      "klucz=warto\x9C\xE6\r\n"
      "[kryteria]\r\n"
      "DATA=1\r\n");
  SaveAll(path, TCheckCriteria{}, "/new", kDayFirst);
  EXPECT_EQ(folder_.Read("logwer.ini"),
            "; written by hand\r\n"
            "[Parametry]\n"
            "Katalog = /new\n"
            "Uwagi=zawody SP\xB9\n"
            "Data=01.10.2007\r\nPocz\xB9tek=1500\r\nKoniec=1659\r\n160M=0\r\n80M=1\r\n40M=0\r\n"
            "20M=0\r\n15M=0\r\n10M=0\r\n2M=0\r\n70CM=0\r\n"
            "\n"
            "[Inne]\r\n"
            "klucz=warto\x9C\xE6\r\n"
            "[kryteria]\r\n"
            "DATA=1\r\n"
            "Czas=1\r\nPasmo=1\r\nRaporty=1\r\nKategoria=0\r\nGrupa nadawana=1\r\n"
            "Grupa odebrana=0\r\n"
            "[Grupa nadawana]\r\nCyfry=0\r\nLitery=0\r\nCyfry/Litery=1\r\n"
            "[Grupa odebrana]\r\nCyfry=0\r\nLitery=0\r\nCyfry/Litery=1\r\n");
  TCheckCriteria criteria;
  criteria.CheckDate = false;
  LoadRules(path, criteria, kEnv);
  EXPECT_EQ(criteria, TCheckCriteria{});
  EXPECT_EQ(LoadFolder(path, ""), "/new");
}

TEST_F(SettingsStore, SavingCreatesTheFileEvenWithNothingChanged) {
  const std::string path = folder_.PathOf("logwer.ini");
  SaveAll(path, TCheckCriteria{}, "", kDayFirst);
  ASSERT_TRUE(SettingsFileExists(path));
  TCheckCriteria criteria;
  LoadRules(path, criteria, kEnv);
  EXPECT_EQ(criteria, TCheckCriteria{});
  EXPECT_EQ(LoadFolder(path, "default"), "");
}

class UnwritableSettings : public SettingsStore,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(UnwritableSettings, RaiseUnableToWriteAndLeaveNothingBehind) {
  folder_.Write("plain", "x");
  folder_.MakeFolder("logwer.ini");
  const std::string path = folder_.PathOf(GetParam());
  try {
    SaveAll(path, TCheckCriteria{}, "/logi", kDayFirst);
    FAIL() << "saved to " << path;
  } catch (const EIniFileError& error) {
    EXPECT_STREQ(error.what(), ("Unable to write to " + path).c_str());
    EXPECT_TRUE(error.Cause());
  }
  EXPECT_EQ(folder_.Read("plain"), "x");
  EXPECT_TRUE(std::filesystem::is_directory(folder_.PathOf("logwer.ini")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 2);
}

INSTANTIATE_TEST_SUITE_P(Paths, UnwritableSettings,
                         ::testing::Values("no such folder/logwer.ini", "plain/logwer.ini",
                                           "logwer.ini"));

TEST(SettingsStoreMessage, NamesTheFullPathOfARelativeOne) {
  const std::string relative = "no-such-folder-for-logwer/logwer.ini";
  try {
    SaveAll(relative, TCheckCriteria{}, "", kDayFirst);
    FAIL() << "saved to " << relative;
  } catch (const EIniFileError& error) {
    // Built part by part, so that the expected path has the system's own separators.
    const auto full = std::filesystem::current_path() / "no-such-folder-for-logwer" / "logwer.ini";
    EXPECT_EQ(error.what(), "Unable to write to " + full.string());
  }
}

}  // namespace
}  // namespace logwer
