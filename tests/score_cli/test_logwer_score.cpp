// Runs the built logwer-score on small folders and looks at what an organiser would see: the exit
// status, standard output, standard error and the reports.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/held_lock_posix.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

struct TRunResult {
  int ExitStatus = -1;
  std::string Output;
  std::string Errors;
};

// Runs logwer-score with the arguments in the C locale, its output and errors going to files.
TRunResult RunScore(const TTempFolder& scratch, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), LOGWER_SCORE_PROGRAM);
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  const std::string outputPath = scratch.PathOf("stdout");
  const std::string errorsPath = scratch.PathOf("stderr");
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (child == 0) {
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output >= 0 && errors >= 0 && dup2(output, STDOUT_FILENO) >= 0 &&
        dup2(errors, STDERR_FILENO) >= 0 && setenv("LC_ALL", "C", 1) == 0) {
      execv(argv[0], argv.data());
    }
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    throw std::runtime_error("cannot wait for logwer-score");
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), scratch.Read("stdout"),
          scratch.Read("stderr")};
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string Utf16Le(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

class LogwerScore : public ::testing::Test {
 protected:
  LogwerScore() : logs_(scratch_.MakeFolder("logs")), reports_(logs_ + "/_logwer_wyniki") {}

  // Three logs with CR LF, LF and UTF-16 line ends, one of them clean, a file that is no log,
  // and a file that is not listed at all.
  void WriteMixedFolder() const {
    scratch_.Write("logs/A.cbr",
                   "START-OF-LOG: 3.0\r\nCALLSIGN: SP1AAA\r\n"
                   "QSO: 3512 CW 2009-01-04 1502 SP1AAA 599 001KR SP2BBB 599 004GD\r\n"
                   "END-OF-LOG:\r\n");
    scratch_.Write("logs/b.log",
                   "START-OF-LOG: 3.0\nCALLSIGN: SP2BBB\nCLAIMED-SCORE: 12\n"
                   "QSO: 3512 CW 2009-1-4 1501 SP2BBB 599 001GD SP3CCC 599 007PZ\n"
                   "QSO: 3520 CW 2009-01-04 1503 SP2BBB 599 002GD SP1AAA 599 003KR\n"
                   "QSO: 3521 CW 2009-01-04 1510 SP2BBB 599 003GD SP1AAA 599 004KR\n"
                   "END-OF-LOG:\n");
    scratch_.Write("logs/c.cbr", Utf16Le("START-OF-LOG: 3.0\r\nCALLSIGN: SP3CCC\r\n"
                                         "QSO: 5000 CW 2009-01-04 1505 SP3CCC 599 001PZ "
                                         "SP1AAA 599 002KR\r\n"));
    scratch_.Write("logs/notes.log", "Please find my log attached.\r\n");
    scratch_.Write("logs/readme.txt", "QSO: not a log\r\n");
  }

  TTempFolder scratch_;
  std::string logs_;
  std::string reports_;
};

TEST_F(LogwerScore, PrintsEveryFindingAndWritesAReportForEachLog) {
  WriteMixedFolder();
  const TRunResult result = RunScore(scratch_, {"--check-only", logs_});
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.Output,
            logs_ + "/b.log:4: data „2009-1-4” nie jest datą zapisaną jako RRRR-MM-DD\n" + logs_ +
                "/b.log:6: powtórzenie łączności z wiersza 5: SP1AAA ponownie na 80M CW\n" + logs_ +
                "/c.cbr: brak wiersza END-OF-LOG:; log może być niekompletny\n" + logs_ +
                "/c.cbr:3: częstotliwość „5000” nie leży w żadnym paśmie tabeli Cabrillo\n" +
                logs_ +
                "/notes.log: odrzucony: to nie jest log Cabrillo (brak wierszy START-OF-LOG: i "
                "QSO:)\n"
                "Sprawdzone logi: 4, z uwagami: 2, odrzucone: 1. Raporty: " +
                reports_ + "\n");
  EXPECT_EQ(Entries(reports_), (std::set<std::string>{".logwer-score", "SP1AAA.txt", "SP2BBB.txt",
                                                      "SP3CCC.txt", "notes.txt"}));
  EXPECT_EQ(scratch_.Read("logs/_logwer_wyniki/SP2BBB.txt"),
            "Logwer: sprawdzenie logu\r\n"
            "Zawody: Generic contest\r\n"
            "Stacja: SP2BBB\r\n"
            "Plik: b.log\r\n"
            "\r\n"
            "Wiersze QSO: 3\r\n"
            "Deklarowany wynik: 12\r\n"
            "Powtórzenia: 1\r\n"
            "Łączności nieważne: 1\r\n"
            "Uwagi: 2\r\n"
            "\r\n"
            "Uwagi\r\n"
            "wiersz 4: data „2009-1-4” nie jest datą zapisaną jako RRRR-MM-DD\r\n"
            "    QSO: 3512 CW 2009-1-4 1501 SP2BBB 599 001GD SP3CCC 599 007PZ\r\n"
            "wiersz 6: powtórzenie łączności z wiersza 5: SP1AAA ponownie na 80M CW\r\n"
            "    QSO: 3521 CW 2009-01-04 1510 SP2BBB 599 003GD SP1AAA 599 004KR\r\n");
  EXPECT_EQ(scratch_.Read("logs/_logwer_wyniki/notes.txt"),
            "Logwer: sprawdzenie logu\r\n"
            "Zawody: Generic contest\r\n"
            "Plik: notes.log\r\n"
            "\r\n"
            "odrzucony: to nie jest log Cabrillo (brak wierszy START-OF-LOG: i QSO:)\r\n");
  EXPECT_EQ(Entries(logs_), (std::set<std::string>{"A.cbr", "b.log", "c.cbr", "notes.log",
                                                   "readme.txt", "_logwer_wyniki"}));
}

TEST_F(LogwerScore, SpeaksEnglishWhenAskedAndExitsWithZeroWithoutFindings) {
  WriteMixedFolder();
  const std::string out = scratch_.PathOf("reports");
  const TRunResult english =
      RunScore(scratch_, {"--check-only", "--lang", "en", "--out", out, logs_});
  EXPECT_EQ(english.ExitStatus, 1);
  EXPECT_NE(english.Output.find(logs_ + "/b.log:6: duplicate of line 5: SP1AAA again on 80M CW\n"),
            std::string::npos);
  EXPECT_NE(english.Output.find("Logs checked: 4, with findings: 2, rejected: 1. Reports: " + out),
            std::string::npos);
  EXPECT_EQ(scratch_.Read("reports/SP1AAA.txt"),
            "Logwer: the check of a log\r\nContest: Generic contest\r\nStation: SP1AAA\r\n"
            "File: A.cbr\r\n\r\nQSO lines: 1\r\nClaimed score: none\r\nDuplicates: 0\r\n"
            "Invalid contacts: 0\r\nFindings: 0\r\n\r\nNo findings.\r\n");

  for (const char* name : {"b.log", "c.cbr", "notes.log"}) {
    fs::remove(scratch_.PathOf(std::string("logs/") + name));
  }
  const TRunResult clean = RunScore(scratch_, {"--check-only", "--lang=en", "--out=" + out, logs_});
  EXPECT_EQ(clean.ExitStatus, 0);
  EXPECT_EQ(clean.Output, "Logs checked: 1, with findings: 0, rejected: 0. Reports: " + out + "\n");
  // The second run replaced the first one's reports.
  EXPECT_EQ(Entries(out), (std::set<std::string>{".logwer-score", "SP1AAA.txt"}));
}

// SP stations send their province, the others a serial, by cty.dat of hamradio-files.
TEST_F(LogwerScore, ChecksTheSpDxContestByWhereEachStationIs) {
  if (!fs::exists("/usr/share/hamradio-files/cty.dat")) {
    GTEST_SKIP() << "hamradio-files is not installed";
  }
  const std::string header =
      "START-OF-LOG: 3.0\r\nCATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-BAND: ALL\r\n"
      "CATEGORY-MODE: CW\r\nCATEGORY-POWER: LOW\r\n";
  scratch_.Write("logs/SP9XYZ.cbr",
                 header +
                     "CALLSIGN: SP9XYZ\r\n"
                     "QSO: 3512 CW 2024-04-06 1502 SP9XYZ 599 K DL1ABC 599001\r\n"
                     "QSO: 3514 CW 2024-04-06 1503 SP9XYZ 599K SQ2AAA 599 G\r\n"
                     "QSO: 7012 CW 2024-04-06 1504 SP9XYZ 599 K DL2ABC 599 G\r\n"
                     "END-OF-LOG:\r\n");
  scratch_.Write("logs/DL1ABC.cbr",
                 header +
                     "CALLSIGN: DL1ABC\r\n"
                     "QSO: 3512 CW 2024-04-06 1502 DL1ABC 599 001 SP9XYZ 599 K\r\n"
                     "QSO: 3512 CW 2024-04-07 1500 DL1ABC 599 002 SP8AAA 599 R\r\n"
                     "END-OF-LOG:\r\n");
  const TRunResult result =
      RunScore(scratch_, {"--check-only", "--lang", "en", "--contest",
                          std::string(LOGWER_CONTESTS_DIR) + "/sp-dx-contest.toml", logs_});
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(result.Output,
            logs_ + "/DL1ABC.cbr:8: 2024-04-07 1500 UTC is outside the contest\n" + logs_ +
                "/SP9XYZ.cbr:9: received exchange \"G\" does not match serial (\\d{1,5})\n"
                "Logs checked: 2, with findings: 2, rejected: 0. Reports: " +
                reports_ + "\n");
}

TEST_F(LogwerScore, RefusesABadDefinitionBeforeItTouchesAnything) {
  WriteMixedFolder();
  const std::string definition = scratch_.Write("bad.toml",
                                                "name = \"Bad\"\n[qso]\nsent = [\"rst\"]\n"
                                                "received = [\"rts\"]\n[field.rst]\n"
                                                "pattern = '\\d{3}'\n");
  const TRunResult result = RunScore(scratch_, {"--check-only", "--contest", definition, logs_});
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(result.Errors, "logwer-score: " + definition +
                               ":4: [qso] received names the field \"rts\", which no [field.rts] "
                               "defines.\n");
  EXPECT_FALSE(fs::exists(reports_));

  const TRunResult missing =
      RunScore(scratch_, {"--check-only", "--contest", scratch_.PathOf("none.toml"), logs_});
  EXPECT_EQ(missing.ExitStatus, 2);
  EXPECT_EQ(missing.Errors, "logwer-score: " + scratch_.PathOf("none.toml") +
                                ": nie ma takiego pliku ani folderu.\n");
}

TEST_F(LogwerScore, NeverTouchesAnOutputFolderOfSomeoneElses) {
  WriteMixedFolder();
  scratch_.MakeFolder("mine");
  scratch_.Write("mine/results.xlsx", "the organiser's own");
  const TRunResult result =
      RunScore(scratch_, {"--check-only", "--out", scratch_.PathOf("mine"), logs_});
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(result.Errors, "logwer-score: " + scratch_.PathOf("mine") +
                               " zawiera pliki, których logwer-score nie zapisał (results.xlsx); "
                               "podaj inny folder wyników albo opróżnij ten.\n");
  EXPECT_EQ(Entries(scratch_.PathOf("mine")), std::set<std::string>{"results.xlsx"});
}

// A log that cannot be read ends the run: no reports at all rather than reports of some logs.
TEST_F(LogwerScore, ALogThatCannotBeReadEndsTheRunWithoutReports) {
  WriteMixedFolder();
  const testing::THeldLock writer(scratch_.PathOf("logs/b.log"), F_WRLCK);
  const TRunResult result = RunScore(scratch_, {"--check-only", logs_});
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_EQ(result.Errors,
            "logwer-score: " + logs_ + "/b.log: inny program ma go otwartego do zapisu.\n");
  EXPECT_EQ(Entries(logs_),
            (std::set<std::string>{"A.cbr", "b.log", "c.cbr", "notes.log", "readme.txt"}));

  const TRunResult noFolder = RunScore(scratch_, {"--check-only", scratch_.PathOf("none")});
  EXPECT_EQ(noFolder.ExitStatus, 2);
  EXPECT_EQ(noFolder.Errors,
            "logwer-score: " + scratch_.PathOf("none") + ": nie ma takiego pliku ani folderu.\n");
}

TEST_F(LogwerScore, AUsageErrorSaysWhatIsWrongAndHowToGetHelp) {
  const TRunResult result = RunScore(scratch_, {"--check-only", "--lang", "de", logs_});
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(result.Errors,
            "logwer-score: unknown language 'de' for --lang (known: pl, en)\n"
            "Try 'logwer-score --help' for more information.\n");
  const TRunResult help = RunScore(scratch_, {"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_TRUE(help.Output.starts_with("Usage: logwer-score [--check-only]")) << help.Output;
}

// The results of a run: every file of the output folder by its name.
std::map<std::string, std::string> OutputsOf(const TTempFolder& scratch, const std::string& out) {
  std::map<std::string, std::string> outputs;
  for (const auto& entry : fs::directory_iterator(scratch.PathOf(out))) {
    const std::string name = entry.path().filename().string();
    outputs[name] = scratch.Read(out + "/" + name);
  }
  return outputs;
}

bool HaveDataFiles() {
  return fs::exists("/usr/share/hamradio-files/cty.dat") &&
         fs::exists("/usr/share/hamradio-files/MASTER.SCP");
}

// The sample SP DX Contest, by the shipped definition found by its name: every class in its
// reports, the results table, and the same bytes from a second run.
TEST_F(LogwerScore, WritesTheResultsOfTheSampleContest) {
  if (!HaveDataFiles()) {
    GTEST_SKIP() << "hamradio-files is not installed";
  }
  const std::string samples = std::string(LOGWER_SAMPLES_DIR) + "/sp-dx-2024";
  const std::string out = scratch_.PathOf("results");
  const TRunResult result =
      RunScore(scratch_, {"--contest", "sp-dx-contest", "--lang", "en", "--out", out, samples});
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Output,
            "Logs: 5, rejected: 1, contacts: 24, counted: 16. Results: " + out + "\n");
  const std::map<std::string, std::string> outputs = OutputsOf(scratch_, "results");
  std::set<std::string> names;
  for (const auto& [name, bytes] : outputs) {
    names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{".logwer-score", "DL1ABC.txt", "K1ABC.txt", "OK1RR.txt",
                                          "SP5ABC.txt", "SP7KTE.txt", "SP9XYZ.txt",
                                          "crosscheck.json", "results.csv", "results.html"}));
  const std::string& sp5 = outputs.at("SP5ABC.txt");
  for (const char* line :
       {"Place: 1 of 2\r\n", "Score: 35\r\n",
        "line 15: busted call: OK1RX logged, but OK1RR's log holds the contact with SP5ABC\r\n"}) {
    EXPECT_NE(sp5.find(line), std::string::npos) << line;
  }
  const std::string& json = outputs.at("crosscheck.json");
  for (const char* contact :
       {"{\"line\":12,\"class\":\"busted-exchange\",\"matched\":{\"file\":\"SP5ABC.cbr\",\"line\":"
        "14}}",
        "{\"line\":13,\"class\":\"unique\"}", "{\"line\":13,\"class\":\"nil\"}",
        "{\"line\":18,\"class\":\"nolog-counted\"}",
        // A dupe and a line on a band outside the contest each match the other log's line.
        "{\"line\":17,\"class\":\"dupe\",\"matched\":{\"file\":\"DL1ABC.cbr\",\"line\":14}}",
        "{\"line\":14,\"class\":\"invalid\",\"matched\":{\"file\":\"OK1RR.log\",\"line\":13}}",
        "{\"file\":\"SP7KTE.log\",\"rejected\":\"adif\",\"contacts\":[]}"}) {
    EXPECT_NE(json.find(contact), std::string::npos) << contact;
  }
  // The unique SP3QQQ is in no MASTER.SCP.
  EXPECT_NE(outputs.at("DL1ABC.txt").find("SP3QQQ is not in MASTER.SCP"), std::string::npos);

  const TRunResult again =
      RunScore(scratch_, {"--contest", "sp-dx-contest", "--lang", "en", "--out", out, samples});
  EXPECT_EQ(again.ExitStatus, 0);
  EXPECT_EQ(OutputsOf(scratch_, "results"), outputs);
}

// The sample IARU Region 1 VHF Contest of EDI logs (one named .log), a Cabrillo one and the
// 432 MHz logs of two of its stations: every band a table of its own, points by distance, the
// ODX of each log, and what the loggers claimed held against the rules.
TEST_F(LogwerScore, WritesTheResultsOfTheSampleEdiContest) {
  if (!HaveDataFiles()) {
    GTEST_SKIP() << "hamradio-files is not installed";
  }
  const std::string samples = std::string(LOGWER_SAMPLES_DIR) + "/iaru-vhf-2024";
  const std::string out = scratch_.PathOf("results");
  const TRunResult result =
      RunScore(scratch_, {"--contest", "iaru-r1-vhf", "--lang", "en", "--out", out, samples});
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Output,
            "Logs: 6, rejected: 0, contacts: 18, counted: 13. Results: " + out + "\n");
  const std::map<std::string, std::string> outputs = OutputsOf(scratch_, "results");
  const std::string& sp9 = outputs.at("SP9XYZ.txt");
  for (const char* line :
       {"Category: 2M SINGLE-OP\r\n", "Place: 1 of 3\r\n", "Points: 1007\r\n",
        "ODX: OK1ABC JO70ND, 315 km (line 21)\r\n",
        "line 22: busted exchange: locator received as JO62QN, DL1ABC sent JO62QM\r\n",
        "line 21: the log claims 319 points for the contact; by the contest's rules it earns "
        "316\r\n"}) {
    EXPECT_NE(sp9.find(line), std::string::npos) << line;
  }
  EXPECT_NE(outputs.at("SP6ABC.txt").find("[QSORecords;4] announces 4 records, but 3 follow"),
            std::string::npos);
  const std::string& csv = outputs.at("results.csv");
  for (const char* row :
       {",ODX (km),ODX call,ODX locator,Superseded by\r\n",
        "2M SINGLE-OP,1,SP9XYZ,SP9XYZ.edi,1498,1007,", "2M SINGLE-OP,3,OK1ABC,OK1ABC.log,",
        "432 SINGLE-OP,1,SP9XYZ,SP9XYZ_432.edi,"
        "186,186,",
        ",315,OK1ABC,JO70ND,\r\n"}) {
    EXPECT_NE(csv.find(row), std::string::npos) << row;
  }
  const std::string& json = outputs.at("crosscheck.json");
  for (const char* contact :
       {"{\"line\":21,\"class\":\"busted-call\",\"matched\":{\"file\":\"SP6ABC.edi\",\"line\":"
        "21}}",
        "{\"line\":11,\"class\":\"nil\"}", "{\"line\":23,\"class\":\"unique\"}",
        "{\"line\":24,\"class\":\"nolog-counted\"}", "{\"line\":25,\"class\":\"dupe\"}",
        "{\"line\":26,\"class\":\"invalid\"}"}) {
    EXPECT_NE(json.find(contact), std::string::npos) << contact;
  }
}

// Without --contest the generic contest; the outputs go into the folder of logs by default, and
// a definition named that is neither a file nor shipped is refused before anything is written.
TEST_F(LogwerScore, ScoresByTheGenericContestAndRefusesAnUnknownDefinition) {
  if (!HaveDataFiles()) {
    GTEST_SKIP() << "hamradio-files is not installed";
  }
  scratch_.Write("logs/A.cbr",
                 "START-OF-LOG: 3.0\r\nCALLSIGN: SP1AAA\r\n"
                 "QSO: 3512 CW 2009-01-04 1502 SP1AAA 599 001KR SP2BBB 599 002GD\r\n"
                 "END-OF-LOG:\r\n");
  scratch_.Write("logs/b.log",
                 "START-OF-LOG: 3.0\nCALLSIGN: SP2BBB\n"
                 "QSO: 3520 CW 2009-01-04 1503 SP2BBB 599 002GD SP1AAX 599 001KR\n"
                 "END-OF-LOG:\n");
  const TRunResult result = RunScore(scratch_, {logs_});
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.ExitStatus, 0);
  EXPECT_EQ(result.Output,
            "Logi: 2, odrzucone: 0, łączności: 2, zaliczone: 1. Wyniki: " + reports_ + "\n");
  EXPECT_NE(scratch_.Read("logs/_logwer_wyniki/SP1AAA.txt")
                .find("wiersz 3: potwierdzona: stacja SP2BBB zapisała znak jako SP1AAX\r\n"),
            std::string::npos)
      << scratch_.Read("logs/_logwer_wyniki/SP1AAA.txt");

  const TRunResult unknown =
      RunScore(scratch_, {"--contest", "sp-dx", "--out", scratch_.PathOf("elsewhere"), logs_});
  EXPECT_EQ(unknown.ExitStatus, 2);
  EXPECT_EQ(unknown.Errors.rfind("logwer-score: sp-dx: no such contest definition, nor a shipped "
                                 "one of that name (shipped: arrl-dx, cq-wpx, cq-ww-dx, cwops-cwt, "
                                 "generic, iaru-hf, iaru-r1-vhf, kansas-qso-party, lz-open-80m, "
                                 "sp-dx-contest, sp-vhf, umb)",
                                 0),
            0U)
      << unknown.Errors;
  EXPECT_FALSE(fs::exists(scratch_.PathOf("elsewhere")));
}

// A log that cannot be read ends the results too: no outputs at all, the earlier ones kept.
TEST_F(LogwerScore, ALogThatCannotBeReadLeavesTheEarlierResultsAsTheyWere) {
  if (!HaveDataFiles()) {
    GTEST_SKIP() << "hamradio-files is not installed";
  }
  WriteMixedFolder();
  ASSERT_EQ(RunScore(scratch_, {logs_}).ExitStatus, 0);
  const std::map<std::string, std::string> before = OutputsOf(scratch_, "logs/_logwer_wyniki");
  scratch_.Write("logs/A.cbr", "START-OF-LOG: 3.0\r\nCALLSIGN: SP1AAA\r\nEND-OF-LOG:\r\n");
  const testing::THeldLock writer(scratch_.PathOf("logs/b.log"), F_WRLCK);
  const TRunResult result = RunScore(scratch_, {logs_});
  EXPECT_EQ(result.ExitStatus, 2);
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(result.Errors,
            "logwer-score: " + logs_ + "/b.log: inny program ma go otwartego do zapisu.\n");
  EXPECT_EQ(OutputsOf(scratch_, "logs/_logwer_wyniki"), before);
  EXPECT_EQ(Entries(logs_), (std::set<std::string>{"A.cbr", "b.log", "c.cbr", "notes.log",
                                                   "readme.txt", "_logwer_wyniki"}));
}

// A station that sent its log twice: the two reports are named in the order of the file names'
// bytes, never the order the folder lists them in (here a.cbr before Z.cbr, letter case aside),
// which differs between systems and locales; so are the findings printed.
TEST_F(LogwerScore, NamesTheReportsOfOneStationInTheOrderOfItsFileNames) {
  for (const char* name : {"a.cbr", "Z.cbr"}) {
    scratch_.Write(std::string("logs/") + name,
                   "START-OF-LOG: 3.0\r\nCALLSIGN: SP1AAA\r\n"
                   "QSO: 3512 CW 2009-1-4 1502 SP1AAA 599 001KR SP2BBB 599 002GD\r\n"
                   "END-OF-LOG:\r\n");
  }
  const TRunResult checked = RunScore(scratch_, {"--check-only", "--lang", "en", logs_});
  EXPECT_EQ(checked.ExitStatus, 1);
  EXPECT_EQ(checked.Output.substr(0, checked.Output.find("Logs checked")),
            logs_ + "/Z.cbr:3: date \"2009-1-4\" is not a date written YYYY-MM-DD\n" + logs_ +
                "/a.cbr:3: date \"2009-1-4\" is not a date written YYYY-MM-DD\n");
  EXPECT_NE(scratch_.Read("logs/_logwer_wyniki/SP1AAA.txt").find("\r\nFile: Z.cbr\r\n"),
            std::string::npos);
  EXPECT_NE(scratch_.Read("logs/_logwer_wyniki/SP1AAA-2.txt").find("\r\nFile: a.cbr\r\n"),
            std::string::npos);

  if (!HaveDataFiles()) {
    GTEST_SKIP() << "the results need hamradio-files";
  }
  // Of the two logs the one written last counts and is named first, whatever its name.
  const auto written = fs::last_write_time(scratch_.PathOf("logs/Z.cbr"));
  fs::last_write_time(scratch_.PathOf("logs/a.cbr"), written + std::chrono::hours(1));
  const TRunResult results = RunScore(scratch_, {"--lang", "en", logs_});
  ASSERT_EQ(results.ExitStatus, 0);
  EXPECT_EQ(results.Output.substr(0, results.Output.find("Logs:")),
            logs_ + "/Z.cbr: replaced by " + logs_ + "/a.cbr, a later log of SP1AAA\n");
  EXPECT_NE(results.Output.find("Logs: 1, replaced: 1, rejected: 0"), std::string::npos);
  EXPECT_NE(scratch_.Read("logs/_logwer_wyniki/SP1AAA.txt").find("\r\nFile: a.cbr\r\n"),
            std::string::npos);
  EXPECT_NE(scratch_.Read("logs/_logwer_wyniki/SP1AAA-2.txt")
                .find("\r\nFile: Z.cbr\r\n\r\nreplaced: a.cbr, a later log of the same station "
                      "SP1AAA, replaces this one"),
            std::string::npos);
}

}  // namespace
}  // namespace logwer
