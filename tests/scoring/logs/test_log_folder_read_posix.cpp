// The logs of a folder read on many threads by a process allowed few descriptors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/definition/contest_definition_reader.h"
#include "scoring/definition/generic_contest.h"
#include "scoring/logs/log_folder_read.h"
#include "support/few_descriptors_posix.h"
#include "support/sanitizers.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

// Eight threads, room for two files: the threads that find none leave their logs to the calling
// thread, which reads on alone when even it finds none; every log is read, in order.
TEST(LogFolderReadTest, ReadsEveryLogWithFewerDescriptorsThanThreads) {
  if (testing::UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
  }
  const testing::TTempFolder folder;
  std::vector<std::string> names;
  for (int log = 0; log < 200; ++log) {
    names.push_back("log" + std::to_string(1000 + log) + ".cbr");
    folder.Write(names.back(), "START-OF-LOG: 3.0\r\nCALLSIGN: SP" + std::to_string(log % 10) +
                                   "AAA\r\nEND-OF-LOG:\r\n");
  }
  const TContestDefinition definition =
      ParseContestDefinition(GenericContestText(), kGenericContestName);
  for (int round = 0; round < 5; ++round) {
    TNameTable table;
    std::vector<std::string> read;
    {
      const testing::TFewDescriptors few(2);
      ReadLogFolder(folder.Path(), names, definition, table, nullptr, 8,
                    [&](TParsedLog&& log) { read.push_back(log.FileName); });
    }
    EXPECT_EQ(read, names);
  }
}

// With few descriptors, a run gives fewer threads work that opens files.
TEST(LogFolderReadTest, GivesNoMoreThreadsThanTheDescriptorsAllow) {
  if (testing::UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
  }
  const testing::TFewDescriptors few(6);
  EXPECT_LE(LogReadingThreads(), 2u);
}

}  // namespace
}  // namespace logwer
