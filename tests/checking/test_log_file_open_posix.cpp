#include "checking/log_file_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/held_lock_posix.h"
#include "support/io_error_code.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::THeldLock;
using testing::TTempFolder;

std::string ReadAll(TRawFile& file) {
  std::string bytes;
  char buffer[3];
  while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
    bytes.append(buffer, got);
  }
  return bytes;
}

int OpenErrorCode(const std::string& path) {
  return testing::InOutErrorCodeOf([&path] { OpenLogForReading(path); });
}

TEST(LogFileOpenTest, ReadsARegularFileOrALinkToOneAlongsideOtherReaders) {
  TTempFolder folder;
  const std::string path = folder.Write("a.log", std::string("QSO\0\r\n\xB3", 7));
  std::filesystem::create_symlink("a.log", folder.PathOf("link.log"));
  const THeldLock otherReader(path, F_RDLCK);
  TRawFile file = OpenLogForReading(path);
  TRawFile throughLink = OpenLogForReading(folder.PathOf("link.log"));
  EXPECT_EQ(ReadAll(file), std::string("QSO\0\r\n\xB3", 7));
  EXPECT_EQ(ReadAll(throughLink), std::string("QSO\0\r\n\xB3", 7));
  file.Close();
}

TEST(LogFileOpenTest, WhatCannotBeReadAsALogFailsWithItsCode) {
  TTempFolder folder;
  const std::string plain = folder.Write("plain.log", "QSO");
  ASSERT_EQ(::mkfifo(folder.PathOf("fifo.log").c_str(), 0644), 0);
  folder.MakeFolder("folder.log");
  std::filesystem::create_symlink("/dev/null", folder.PathOf("device.log"));
  std::filesystem::create_symlink("gone.log", folder.PathOf("dangling.log"));

  EXPECT_EQ(OpenErrorCode(folder.PathOf("vanished.log")), 2);
  EXPECT_EQ(OpenErrorCode(folder.PathOf("dangling.log")), 2);
  EXPECT_EQ(OpenErrorCode(plain + "/x.log"), 3);
  // Opened without waiting for a writer, then refused as no regular file.
  EXPECT_EQ(OpenErrorCode(folder.PathOf("fifo.log")), 5);
  EXPECT_EQ(OpenErrorCode(folder.PathOf("folder.log")), 5);
  EXPECT_EQ(OpenErrorCode(folder.PathOf("device.log")), 5);
  EXPECT_EQ(OpenErrorCode(folder.PathOf(std::string(300, 'n') + ".log")), 123);
  {
    const THeldLock writer(plain, F_WRLCK);
    EXPECT_EQ(OpenErrorCode(plain), 32);
  }
  EXPECT_EQ(OpenErrorCode(plain), 0) << "the lock is gone with its holder";
}

TEST(LogFileOpenTest, ALogWithoutReadPermissionIsDenied) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "permission bits do not stop root";
  }
  TTempFolder folder;
  const std::string path = folder.Write("closed.log", "QSO");
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  EXPECT_EQ(OpenErrorCode(path), 5);
}

}  // namespace
}  // namespace logwer
