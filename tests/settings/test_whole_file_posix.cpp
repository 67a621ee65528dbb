/*
 * Checks reading and replacing whole files on a real file system: the bytes, the error codes, the
 * permissions and what else is left in the folder. Every fixture test gets its own temporary
 * folder, and the helpers look at it from outside through stat and a directory listing. Tests that
 * need a size limit or a closed folder hold it in an inner scope, so that it is lifted before the
 * result is read.
 */
#include "settings/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "write_faults_posix.h"

namespace logwer {
namespace {

using namespace std::string_literals;

class WholeFile : public ::testing::Test {
 protected:
  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission bits, with setuid, setgid and sticky
    // among them.
    return info.st_mode & 07777;
  }
  // Tells a rewrite from a replacement: a file written in place keeps its inode, while one renamed
  // over it brings its own.
  static ino_t InodeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
  }
  // Counts the folder's direct entries, so a forgotten temporary file shows up as one too many.
  std::ptrdiff_t Entries() const {
    return std::distance(std::filesystem::directory_iterator(folder_.Path()), {});
  }
  // Expects a std::system_error carrying exactly this errno value; an exception of another type
  // escapes and fails the test.
  static void ExpectError(const std::string& path, std::string_view bytes, int error) {
    try {
      ReplaceWholeFile(path, bytes);
      ADD_FAILURE() << "replaced " << path;
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), error) << e.what();
    }
  }

  logwer::testing::TTempFolder folder_;
};

TEST_F(WholeFile, ReadsEveryByteOrNothingForAMissingFile) {
  // The s suffix keeps the leading zero byte, at which a plain literal would end. The text is then
  // filled up to exactly kMaxWholeFileSize, the largest size that must still be read.
  std::string bytes = "\0\r\n\x1A\xFF"s;
  bytes += std::string(kMaxWholeFileSize - bytes.size(), 'x');
  EXPECT_EQ(ReadWholeFile(folder_.Write("big", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(folder_.Write("empty", "")), "");
  // A missing file must stay distinct from an empty one, which gives an empty string.
  EXPECT_EQ(ReadWholeFile(folder_.PathOf("missing")), std::nullopt);
}

TEST_F(WholeFile, ReadingAFolderRaisesItsError) {
  try {
    ReadWholeFile(folder_.MakeFolder("sub"));
    FAIL() << "read a folder";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EISDIR);
  }
}

// Run in a child process that an alarm ends should a read wait for ever; exits with 0 when every
// one of them was refused at once with its error.
[[noreturn]] void ReadEachInTurn(const std::vector<std::pair<std::string, int>>& refused) {
  ::alarm(20);
  int wrong = 0;
  for (const auto& [path, error] : refused) {
    try {
      ReadWholeFile(path);
      std::fprintf(stderr, "read %s\n", path.c_str());
      ++wrong;
    } catch (const std::system_error& e) {
      if (e.code().value() != error) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        ++wrong;
      }
    }
  }
  // Ends the child at once, without exit handlers or static destructors inherited from the test
  // program. The exit code is the number of wrong results.
  std::_Exit(wrong);
}

TEST_F(WholeFile, RefusesAnythingButARegularFileAndAnyTooLargeWithoutWaiting) {
  const std::string fifo = folder_.PathOf("fifo.ini");
  // Nobody opens the FIFO for writing, so an ordinary blocking open for reading would never
  // return.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder_.PathOf("zero.ini"));
  // A kernel file: regular, of size 0, and its bytes go on far beyond any limit.
  std::filesystem::create_symlink("/proc/self/pagemap", folder_.PathOf("pagemap.ini"));
  // One byte above the limit that the first test reads in full.
  folder_.Write("huge.ini", std::string(kMaxWholeFileSize + 1, 'x'));
  // If the alarm fires, the child dies from a signal instead of exiting with 0, so a hanging read
  // fails the test rather than blocking the run.
  EXPECT_EXIT(ReadEachInTurn({{fifo, EACCES},
                              {folder_.PathOf("zero.ini"), EACCES},
                              {folder_.PathOf("pagemap.ini"), EFBIG},
                              {folder_.PathOf("huge.ini"), EFBIG}}),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(WholeFile, CreatesANewFileWithTheUsualPermissions) {
  // The mask belongs to the whole process, so it is fixed for the call and put back afterwards.
  // With 022, the usual 0666 becomes 0644.
  const mode_t oldMask = ::umask(022);
  ReplaceWholeFile(folder_.PathOf("new.ini"), "[S]\r\n");
  ::umask(oldMask);
  EXPECT_EQ(folder_.Read("new.ini"), "[S]\r\n");
  EXPECT_EQ(ModeOf(folder_.PathOf("new.ini")), 0644);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WholeFile, ReplacesAFileKeepingItsPermissions) {
  const std::string path = folder_.Write("logwer.ini", "old");
  // Under the mask 022 a file created with 0606 would end up as 0604, so the old mode has to be
  // set explicitly.
  ASSERT_EQ(::chmod(path.c_str(), 0606), 0);  // bits the umask would take away
  const mode_t oldMask = ::umask(022);
  ReplaceWholeFile(path, "new bytes");
  ::umask(oldMask);
  EXPECT_EQ(folder_.Read("logwer.ini"), "new bytes");
  EXPECT_EQ(ModeOf(path), 0606);
  EXPECT_EQ(Entries(), 1);  // no temporary file left
}

TEST_F(WholeFile, ReplacesTheTargetOfALink) {
  const std::string target = folder_.MakeFolder("etc") + "/logwer.ini";
  folder_.Write("etc/logwer.ini", "old");
  const std::string link = folder_.PathOf("logwer.ini");
  std::filesystem::create_symlink(target, link);
  ReplaceWholeFile(link, "new");
  // Renaming over the link's own path would turn it into a regular file and leave the target with
  // its old bytes.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(folder_.Read("etc/logwer.ini"), "new");
}

TEST_F(WholeFile, FailsWhereNoFileCanBe) {
  folder_.Write("plain", "x");
  ExpectError(folder_.PathOf("missing/logwer.ini"), "new", ENOENT);
  ExpectError(folder_.PathOf("plain/logwer.ini"), "new", ENOTDIR);
  EXPECT_EQ(folder_.Read("plain"), "x");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  const std::string path = folder_.Write("logwer.ini", "old");
  {
    // The 100 bytes cannot fit under 16, so the write fails partway.
    const logwer::testing::TFileSizeLimit limit(16);
    ExpectError(path, std::string(100, 'n'), EFBIG);
  }
  EXPECT_EQ(folder_.Read("logwer.ini"), "old");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WholeFile, RewritesInPlaceWhereOnlyTheFileIsWritable) {
  // The old text is longer than the new one, so a rewrite that did not cut the file would leave
  // "newonger old content".
  const std::string path = folder_.Write("logwer.ini", "a longer old content");
  const ino_t inode = InodeOf(path);
  {
    const logwer::testing::TClosedFolder closed(folder_.Path());
    if (!closed.Ready()) {
      GTEST_SKIP() << "cannot make a folder refuse new files here";
    }
    ReplaceWholeFile(path, "new");
    // There is no file here to rewrite, and the folder takes no new one, so the call must raise.
    EXPECT_THROW(ReplaceWholeFile(folder_.PathOf("other.ini"), "new"), std::system_error);
  }
  EXPECT_EQ(folder_.Read("logwer.ini"), "new");
  EXPECT_EQ(InodeOf(path), inode);
  EXPECT_EQ(Entries(), 1);
}

// The closed folder forces the rewrite in place, and the limit then breaks it off when the old
// bytes may already be overwritten. The three old bytes fit under the limit of 16, so they can be
// written back while it still holds.
TEST_F(WholeFile, AFailedRewriteInPlacePutsTheOldBytesBack) {
  const std::string path = folder_.Write("logwer.ini", "old");
  {
    const logwer::testing::TClosedFolder closed(folder_.Path());
    if (!closed.Ready()) {
      GTEST_SKIP() << "cannot make a folder refuse new files here";
    }
    const logwer::testing::TFileSizeLimit limit(16);
    ExpectError(path, std::string(100, 'n'), EFBIG);
  }
  EXPECT_EQ(folder_.Read("logwer.ini"), "old");
}

}  // namespace
}  // namespace logwer
