#include "settings/whole_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/temp_folder.h"
#include "windows/closed_folder.h"
#include "windows/held_handle.h"

namespace logwer {
namespace {

using namespace std::string_literals;

class WholeFile : public ::testing::Test {
 protected:
  std::ptrdiff_t Entries() const {
    return std::distance(std::filesystem::directory_iterator(folder_.Path()), {});
  }
  static void ExpectError(const std::string& path, std::string_view bytes, DWORD error) {
    try {
      ReplaceWholeFile(path, bytes);
      ADD_FAILURE() << "replaced " << path;
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), static_cast<int>(error)) << e.what();
    }
  }
  std::string WindowsPath(const char* name) const { return folder_.Path() + "\\" + name; }

  logwer::testing::TTempFolder folder_;
};

TEST_F(WholeFile, ReadsEveryByteOrNothingForAMissingFile) {
  std::string bytes = "\0\r\n\x1A\xFF"s;
  bytes += std::string(kMaxWholeFileSize - bytes.size(), 'x');
  folder_.Write("big", bytes);
  EXPECT_EQ(ReadWholeFile(WindowsPath("big")), bytes);
  folder_.Write("empty", "");
  EXPECT_EQ(ReadWholeFile(WindowsPath("empty")), "");
  EXPECT_EQ(ReadWholeFile(WindowsPath("missing")), std::nullopt);
  EXPECT_EQ(ReadWholeFile(WindowsPath("missing\\logwer.ini")), std::nullopt);
}

TEST_F(WholeFile, ReadingAFolderOrAFileHeldExclusivelyRaisesItsError) {
  try {
    ReadWholeFile(folder_.MakeFolder("sub"));
    ADD_FAILURE() << "read a folder";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), ERROR_ACCESS_DENIED);
  }
  folder_.Write("held.ini", "x");
  const logwer::testing::THeldHandle exclusive(WindowsPath("held.ini"), GENERIC_READ, 0);
  try {
    ReadWholeFile(WindowsPath("held.ini"));
    ADD_FAILURE() << "read a file held without sharing";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), ERROR_SHARING_VIOLATION);
  }
}

// A device the system finds under any folder (NUL here; CON would wait for the keyboard) and a
// file too large are refused.
TEST_F(WholeFile, RefusesADeviceAndAFileTooLarge) {
  folder_.Write("huge.ini", std::string(kMaxWholeFileSize + 1, 'x'));
  const struct {
    std::string Path;
    DWORD Error;
  } cases[] = {
      {WindowsPath("NUL"), ERROR_ACCESS_DENIED},
      {WindowsPath("huge.ini"), ERROR_FILE_TOO_LARGE},
  };
  for (const auto& c : cases) {
    try {
      ReadWholeFile(c.Path);
      ADD_FAILURE() << "read " << c.Path;
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), static_cast<int>(c.Error)) << c.Path << ": " << e.what();
    }
  }
}

TEST_F(WholeFile, CreatesANewFile) {
  ReplaceWholeFile(WindowsPath("new.ini"), "[S]\r\n");
  EXPECT_EQ(folder_.Read("new.ini"), "[S]\r\n");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WholeFile, ReplacesAFileKeepingItsAttributes) {
  folder_.Write("logwer.ini", "old");
  const std::string path = WindowsPath("logwer.ini");
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ReplaceWholeFile(path, "new bytes");
  EXPECT_EQ(folder_.Read("logwer.ini"), "new bytes");
  EXPECT_EQ(::GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(Entries(), 1);  // no temporary file left
}

TEST_F(WholeFile, FailsWhereNoFileCanBe) {
  folder_.Write("plain", "x");
  ExpectError(WindowsPath("missing\\logwer.ini"), "new", ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(folder_.Read("plain"), "x");
  EXPECT_EQ(Entries(), 1);
}

// A file another program holds open (without letting it be deleted), or one marked read-only,
// cannot be replaced; it keeps its bytes and no temporary file is left beside it.
TEST_F(WholeFile, AFileThatMayNotBeReplacedKeepsItsBytes) {
  folder_.Write("logwer.ini", "old");
  const std::string path = WindowsPath("logwer.ini");
  {
    const logwer::testing::THeldHandle reader(path, GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE);
    ExpectError(path, "new", ERROR_ACCESS_DENIED);
  }
  EXPECT_EQ(folder_.Read("logwer.ini"), "old");
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  ExpectError(path, "new", ERROR_ACCESS_DENIED);
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(folder_.Read("logwer.ini"), "old");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WholeFile, RewritesInPlaceWhereOnlyTheFileIsWritable) {
  folder_.Write("logwer.ini", "a longer old content");
  const std::string path = WindowsPath("logwer.ini");
  {
    const logwer::testing::TClosedFolder closed(folder_.Path());
    if (!closed.Ready()) {
      GTEST_SKIP() << "cannot make a folder refuse new files here (wine keeps no such rule)";
    }
    ReplaceWholeFile(path, "new");
    ExpectError(WindowsPath("other.ini"), "new", ERROR_ACCESS_DENIED);
  }
  EXPECT_EQ(folder_.Read("logwer.ini"), "new");
  EXPECT_EQ(Entries(), 1);
}

}  // namespace
}  // namespace logwer
