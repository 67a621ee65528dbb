// Work that opens a file for each item, on many threads of a process allowed few descriptors:
// the lines the reports quote, read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checking/system/io_error.h"
#include "checking/system/log_file_open.h"
#include "scoring/logs/log_fingerprint.h"
#include "scoring/outputs/parallel_file_work.h"
#include "scoring/outputs/quoted_lines.h"
#include "support/few_descriptors_posix.h"
#include "support/sanitizers.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::TFewDescriptors;
using testing::TTempFolder;

constexpr int kLogs = 60;

class ParallelFileWorkTest : public ::testing::Test {
 protected:
  ParallelFileWorkTest() {
    for (int log = 0; log < kLogs; ++log) {
      const std::string name = "log" + std::to_string(log) + ".cbr";
      folder_.Write(name, "START-OF-LOG: 3.0\r\nQSO: line " + std::to_string(log) + "\r\n");
      logs_.emplace_back();
      logs_.back().FileName = name;
      TLogFile file = OpenLogForReading(folder_.PathOf(name));
      TFingerprintedSource fingerprinted(file);
      fingerprinted.ReadToEnd();
      logs_.back().Fingerprint = fingerprinted.Fingerprint();
    }
  }

  TTempFolder folder_;
  std::vector<TParsedLog> logs_;
};

// Eight threads, room for two files: the items that found none are done after, one by one.
TEST_F(ParallelFileWorkTest, DoesEveryItemWithFewerDescriptorsThanThreads) {
  if (testing::UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
  }
  TQuotedLines lines(logs_.size());
  for (int log = 0; log < kLogs; ++log) {
    lines.Want(static_cast<std::size_t>(log), 2);
  }
  {
    const TFewDescriptors few(2);
    lines.Read(folder_.Path(), logs_, 8);
  }
  for (int log = 0; log < kLogs; ++log) {
    EXPECT_EQ(lines.Line(static_cast<std::size_t>(log), 2), "QSO: line " + std::to_string(log));
  }
}

// Any other failure is the item's own, raised as ParallelFor raises it: the lowest item's.
TEST_F(ParallelFileWorkTest, RaisesAnyOtherFailure) {
  try {
    ParallelFileWork(kLogs, 8, [&](unsigned, std::size_t item) {
      if (item >= 7) {
        OpenLogForReading(folder_.PathOf("missing" + std::to_string(item)));
      }
    });
    FAIL() << "a missing file was opened";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), 2);
  }
}

}  // namespace
}  // namespace logwer
