#include "checking/system/log_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/io_error_code.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::TTempFolder;
using Names = std::vector<std::string>;

int ListErrorCode(const std::string& folder) {
  return testing::InOutErrorCodeOf([&folder] { ListLogFiles(folder); });
}

TEST(LogListingTest, ListsOnlyRegularLogFilesAndLinksToThem) {
  TTempFolder folder;
  for (const char* name : {"c.log", "B.cbr", "a.LOG", "RESULTS.LOG", "notes.txt", "x.log.bak",
                           "cbr", "_logwer.txt", ".hidden.log", ".log"}) {
    folder.Write(name, "QSO");
  }
  folder.MakeFolder("folder.log");
  ASSERT_EQ(::mkfifo(folder.PathOf("fifo.cbr").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/null", folder.PathOf("device.log"));
  std::filesystem::create_symlink("gone.log", folder.PathOf("dangling.log"));
  std::filesystem::create_symlink("c.log", folder.PathOf("link.cbr"));
  std::filesystem::create_symlink("folder.log", folder.PathOf("to-folder.log"));

  EXPECT_EQ(ListLogFiles(folder.Path()),
            (Names{"a.LOG", "B.cbr", "c.log", "link.cbr", "RESULTS.LOG"}));
}

// The results read EDI and ADIF logs too, in the same order; the folder check never lists them.
TEST(LogListingTest, TheContestsLogsAreTheLogsAndTheEdiAndAdifLogs) {
  TTempFolder folder;
  for (const char* name : {"c.log", "B.cbr", "sp1aaa.EDI", "SP2BBB_144.edi", "dl1abc.adi",
                           "K1ABC.ADIF", "x.edi.txt", "adif", ".hidden.edi", "notes.txt"}) {
    folder.Write(name, "QSO");
  }
  folder.MakeFolder("folder.edi");
  EXPECT_EQ(ListContestLogFiles(folder.Path()),
            (Names{"B.cbr", "c.log", "dl1abc.adi", "K1ABC.ADIF", "sp1aaa.EDI", "SP2BBB_144.edi"}));
  EXPECT_EQ(ListLogFiles(folder.Path()), (Names{"B.cbr", "c.log"}));
}

TEST(LogListingTest, SortsLowerCasedNamesWithTiesInByteOrder) {
  // In the C locale collation is byte order, which shows the lower-casing: "_" (0x5F) sorts after
  // "Z" but before "a", so "_x.log" comes first and "Z.log" among the z's.
  TTempFolder folder;
  for (const char* name : {"b.log", "Z.log", "a.log", "_x.log", "A.log", "A.cbr", "\xB3.log"}) {
    folder.Write(name, "");
  }
  EXPECT_EQ(ListLogFiles(folder.Path()),
            (Names{"_x.log", "A.cbr", "A.log", "a.log", "b.log", "Z.log", "\xB3.log"}));
}

TEST(LogListingTest, AnEmptyFolderListsNothing) {
  TTempFolder folder;
  EXPECT_TRUE(ListLogFiles(folder.Path()).empty());
}

TEST(LogListingTest, AFolderThatCannotBeReadFailsWithItsCode) {
  TTempFolder folder;
  const std::string plain = folder.Write("plain.log", "");
  EXPECT_EQ(ListErrorCode(folder.PathOf("missing")), 2);
  EXPECT_EQ(ListErrorCode(plain), 3);
  if (::geteuid() != 0) {
    const std::string closed = folder.MakeFolder("closed");
    ASSERT_EQ(::chmod(closed.c_str(), 0), 0);
    EXPECT_EQ(ListErrorCode(closed), 5);
    ::chmod(closed.c_str(), 0700);
  }
}

}  // namespace
}  // namespace logwer
