#include "scoring/outputs/quoted_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checking/system/file_path.h"
#include "checking/system/log_file_open.h"
#include "scoring/logs/log_fingerprint.h"
#include "scoring/logs/log_folder_read.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::TTempFolder;

// The logs of the folder as the reading leaves them for the reports: their names and what their
// bytes were.
std::vector<TParsedLog> LogsNamed(const TTempFolder& folder,
                                  std::initializer_list<const char*> names) {
  std::vector<TParsedLog> logs;
  for (const char* name : names) {
    logs.emplace_back();
    logs.back().FileName = name;
    try {
      TLogFile file = OpenLogForReading(folder.PathOf(name));
      TFingerprintedSource fingerprinted(file);
      fingerprinted.ReadToEnd();
      logs.back().Fingerprint = fingerprinted.Fingerprint();
    } catch (const EInOutError&) {
    }
  }
  return logs;
}

// The lines come back numbered as the whole-log reader numbers them, whatever ends them, and in
// UTF-16 as Windows-1250; lines never asked for, or beyond the end, are empty.
TEST(QuotedLinesTest, ReadsTheLinesAskedForAsTheLogReaderReadsThem) {
  TTempFolder folder;
  folder.Write("a.cbr", "one\r\ntwo\nthree\rfour\r\n\x1A\r\nsix");
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("first\r\nsecond \xB3\r\n")) {
    utf16 += c == '\xB3' ? std::string("\x42\x01", 2) : std::string(1, c) + '\0';  // U+0142 ł
  }
  folder.Write("b.log", utf16);
  folder.Write("c.cbr", "untouched");
  const std::vector<TParsedLog> logs = LogsNamed(folder, {"a.cbr", "b.log", "c.cbr"});
  TQuotedLines lines(logs.size());
  for (const std::uint32_t line : {6u, 2u, 4u, 2u, 9u}) {
    lines.Want(0, line);
  }
  lines.Want(1, 2);
  lines.Read(folder.Path(), logs, 2);
  EXPECT_EQ(lines.Line(0, 2), "two");
  EXPECT_EQ(lines.Line(0, 4), "four");
  EXPECT_EQ(lines.Line(0, 6), "six");  // after a Ctrl-Z, as the whole-log check reads on
  EXPECT_EQ(lines.Line(0, 9), "");
  EXPECT_EQ(lines.Line(0, 1), "");
  EXPECT_EQ(lines.Line(1, 2), "second \xB3");
  EXPECT_EQ(lines.Line(2, 1), "");
}

TEST(QuotedLinesTest, ALogGoneSinceItWasReadEndsTheRunWithItsPath) {
  TTempFolder folder;
  const std::vector<TParsedLog> logs = LogsNamed(folder, {"gone.cbr"});
  TQuotedLines lines(logs.size());
  lines.Want(0, 1);
  try {
    lines.Read(folder.Path(), logs, 1);
    FAIL() << "read a log that is not there";
  } catch (const ELogReadError& error) {
    EXPECT_EQ(error.ErrorCode(), 2);
    EXPECT_NE(std::string(error.what()).find("gone.cbr: "), std::string::npos) << error.what();
  }
}

// A report quotes what was judged: a log whose bytes changed since it was read, even by one byte
// or by what it gained at its end, is refused with its path.
TEST(QuotedLinesTest, RefusesALogThatChangedSinceItWasRead) {
  TTempFolder folder;
  const std::string text = "QSO: 3512 CW 2025-04-05 1502 SP1AAA 599 1 SP2BBB 599 4\r\n";
  for (const std::string& changed : {text.substr(0, 20) + "7" + text.substr(21), text + "\r\n",
                                     text.substr(0, text.size() - 1), std::string()}) {
    folder.Write("a.cbr", text);
    const std::vector<TParsedLog> logs = LogsNamed(folder, {"a.cbr"});
    folder.Write("a.cbr", changed);
    TQuotedLines lines(logs.size());
    lines.Want(0, 1);
    try {
      lines.Read(folder.Path(), logs, 1);
      ADD_FAILURE() << "quoted a changed log: " << changed;
    } catch (const ELogChanged& error) {
      EXPECT_EQ(error.Path(), JoinPath(folder.Path(), "a.cbr"));
    }
  }
}

}  // namespace
}  // namespace logwer
