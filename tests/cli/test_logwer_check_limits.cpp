// logwer-check under the limits of its process, as a hostile folder or a tight machine sets them:
// a bound on its memory that no line may move, few open files, and logs that never end.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "program_run_posix.h"
#include "support/sanitizers.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::RunProgram;
using testing::TChildSetup;
using testing::TRunResult;
using testing::TTempFolder;
using testing::UnderSanitizers;

constexpr std::size_t kMiB = 1024 * 1024;
// Far below the lines of the tests, far above what a run needs on one thread.
constexpr rlim_t kMemoryLimit = 24 * kMiB;
constexpr std::size_t kLongLine = 48 * kMiB;

// The initial criteria, with the contest day of the records.
const std::vector<std::string> kCriteria = {"--settings", "/nonexistent/logwer.ini", "--date",
                                            "2007-10-01"};
const std::string kGood = "QSO: 3512 CW 2007-10-01 1502 SP1AAA 599 AB12 SP2BBB 599 015";
const std::string kSentGroupMessage = "Nieprawid\xB3owa grupa nadana:";
const std::string kBandMessage = "Nieprawid\xB3owe pasmo:";

std::vector<std::string> With(std::vector<std::string> arguments, const std::string& folder) {
  arguments.push_back(folder);
  return arguments;
}

TChildSetup Limited(int resource, rlim_t limit) {
  TChildSetup setup;
  setup.Limits.emplace_back(resource, limit);
  return setup;
}

class LogwerCheckLimits : public ::testing::Test {
 protected:
  // A log of head, then length zero bytes, which take no room on the disk, then tail.
  void WriteSparse(const std::string& name, const std::string& head, std::size_t length,
                   const std::string& tail) const {
    const std::string path = scratch_.PathOf("logs/" + name);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = file >= 0 &&
                         ::pwrite(file, head.data(), head.size(), 0) == ssize_t(head.size()) &&
                         ::pwrite(file, tail.data(), tail.size(), off_t(head.size() + length)) ==
                             ssize_t(tail.size()) &&
                         ::close(file) == 0;
    if (!written) {
      throw std::runtime_error("cannot write " + path);
    }
  }

  // The report, read at once: it may be large.
  std::string Report() const {
    std::ifstream in(scratch_.PathOf("logs/_logwer.txt"), std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }

  TTempFolder scratch_;
  std::string logs_ = scratch_.MakeFolder("logs");
};

struct TLongLineCase {
  const char* Name;
  std::string Head;
  std::string Tail;
  const std::string* Message;  // nullptr when the log passes
};

const TLongLineCase kLongLineCases[] = {
    {"NoRecord", "", "", nullptr},
    {"PassingRecordLongInAField", "QSO: 3512 CW 2007-10-01 1502 SP1AAA 599 A",
     "1 SP2BBB 599 015\r\n", nullptr},
    {"PassingRecordLongAfterItsFields", kGood + " 1", "\r\n", nullptr},
    {"FailingRecordLongInAField", "QSO: 3512 CW 2007-10-01 1502 SP1AAA 599 A",
     " SP2BBB 599 015\r\n", &kSentGroupMessage},
    {"FailingRecordLongAfterItsFields", "QSO: 7012 CW 2007-10-01 1502 SP1AAA 599 AB12 SP2BBB",
     "\r\n", &kBandMessage},
};

// A line of each kind, longer than the whole memory the run may have: held whole, it could not
// be read. A bad one is written to the report byte for byte; the terminal shows its start.
TEST_F(LogwerCheckLimits, ALongLineOfAnyKindFitsInABoundedMemory) {
  if (UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers reserve more address space than the bound";
  }
  for (const TLongLineCase& c : kLongLineCases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(logs_);
    std::filesystem::create_directory(logs_);
    WriteSparse("x.log", c.Head, kLongLine, c.Tail);
    const TRunResult result = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, logs_),
                                         Limited(RLIMIT_AS, kMemoryLimit));
    EXPECT_EQ(result.Errors, "");
    if (c.Message == nullptr) {
      EXPECT_EQ(result.ExitStatus, 0);
      EXPECT_EQ(Report(), "");
      continue;
    }
    EXPECT_EQ(result.ExitStatus, 1);
    const std::string report = Report();
    const std::string entryEnd = c.Tail.substr(0, c.Tail.find('\r')) + "\r\n\r\n";
    const std::string entryStart = *c.Message + "\r\n" + c.Head;
    EXPECT_EQ(report.size(), entryStart.size() + kLongLine + entryEnd.size());
    EXPECT_TRUE(report.starts_with(entryStart) && report.ends_with(entryEnd) &&
                report.find_first_not_of('\0', entryStart.size()) ==
                    report.size() - entryEnd.size())
        << "the report holds another line";
    EXPECT_TRUE(result.Output.starts_with("x.log: Nieprawid")) << result.Output.substr(0, 80);
    EXPECT_TRUE(
        result.Output.ends_with("\xE2\x80\xA6\nSprawdzone logi: 1, z b\xC5\x82\xC4\x99"
                                "dami: 1.\n"));
  }
}

// The threads read ahead of the report, each a log of its own: none holds more of a line than the
// calling thread does.
TEST_F(LogwerCheckLimits, TheThreadsTogetherStayWithinABoundedMemory) {
  if (UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers reserve more address space than the bound";
  }
  for (int i = 0; i < 8; ++i) {
    const TLongLineCase& c = kLongLineCases[i % 3];
    WriteSparse("x" + std::to_string(i) + ".log", c.Head, 96 * kMiB, c.Tail);
  }
  const std::string bad = "QSO: 7012 CW 2007-10-01 1502 SP1AAA";
  scratch_.Write("logs/y.log", bad + "\r\n");
  // Each thread's stack takes 8 MiB of address space.
  const TRunResult result = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, logs_),
                                       Limited(RLIMIT_AS, 160 * kMiB));
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(Report(), kBandMessage + "\r\n" + bad + "\r\n\r\n");
}

// A link to a kernel file that says it is empty and never ends: it is read as it says, empty.
TEST_F(LogwerCheckLimits, AKernelFileThatNeverEndsIsReadAsTheEmptyFileItSaysItIs) {
  std::filesystem::create_symlink("/proc/self/pagemap", scratch_.PathOf("logs/x.log"));
  const std::string bad = "QSO: 7012 CW 2007-10-01 1502 SP1AAA";
  scratch_.Write("logs/y.log", bad + "\r\n");
  const TRunResult result =
      RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, logs_),
                 Limited(RLIMIT_AS, UnderSanitizers() ? RLIM_INFINITY : kMemoryLimit));
  EXPECT_EQ(result.Errors, "");
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(Report(), kBandMessage + "\r\n" + bad + "\r\n\r\n");
}

// With descriptors for the report and one log only, the threads cannot all hold a log open: a log
// one could not open is read again in turn. Every run gives the same report; with no descriptor
// left for a log at all, every run fails alike.
TEST_F(LogwerCheckLimits, FewOpenFilesGiveTheSameOutcomeEveryTime) {
  if (UnderSanitizers()) {
    GTEST_SKIP() << "the sanitizers' checks need descriptors of their own";
  }
  std::string report;
  for (int i = 0; i < 60; ++i) {
    const bool badOne = i % 20 == 19;
    const std::string record =
        badOne ? "QSO: 7012 CW 2007-10-01 1502 SP" + std::to_string(i) : kGood;
    scratch_.Write("logs/l" + std::to_string(100 + i) + ".log", record + "\r\n" + kGood + "\r\n");
    report += badOne ? kBandMessage + "\r\n" + record + "\r\n\r\n" : "";
  }
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Descriptors 0 to 2, the report and one log.
    const TRunResult result = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, logs_),
                                         Limited(RLIMIT_NOFILE, 5));
    EXPECT_EQ(result.Errors, "");
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_TRUE(Report() == report) << Report().size() << " bytes in the report";
    const TRunResult starved = RunProgram(scratch_, LOGWER_CHECK_PROGRAM, With(kCriteria, logs_),
                                          Limited(RLIMIT_NOFILE, 4));
    EXPECT_EQ(starved.Errors, "logwer-check: Too many open files.\n");
    EXPECT_EQ(starved.ExitStatus, 2);
  }
}

}  // namespace
}  // namespace logwer
