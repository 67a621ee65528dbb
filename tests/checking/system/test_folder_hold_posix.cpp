// Holding a folder, and swapping two folders' names in one step: how a run's outputs take the
// place of the earlier ones, and how another run tells a living run's folder from a leftover.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "checking/system/folder_exchange.h"
#include "checking/system/folder_hold.h"
#include "checking/system/io_error.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::TTempFolder;

TEST(FolderHoldTest, HoldsAFolderAgainstAnyOtherUntilItLetsGo) {
  const TTempFolder scratch;
  const std::string path = scratch.MakeFolder("partial");
  std::optional<TFolderHold> first = TFolderHold::TryHold(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(TFolderHold::TryHold(path).has_value());
  // The hold follows the folder through a rename.
  const std::string renamed = scratch.PathOf("renamed");
  std::filesystem::rename(path, renamed);
  EXPECT_FALSE(TFolderHold::TryHold(renamed).has_value());
  first->Release();
  EXPECT_TRUE(TFolderHold::TryHold(renamed).has_value());
  EXPECT_THROW(TFolderHold::TryHold(scratch.PathOf("missing")), EInOutError);
}

TEST(FolderExchangeTest, SwapsTwoFoldersSoThatNeitherNameIsEverMissing) {
  const TTempFolder scratch;
  scratch.MakeFolder("old");
  scratch.Write("old/a.txt", "old");
  scratch.MakeFolder("new");
  scratch.Write("new/b.txt", "new");
  if (!ExchangeFolders(scratch.PathOf("new"), scratch.PathOf("old"))) {
    GTEST_SKIP() << "the file system of " << scratch.Path() << " cannot swap two names";
  }
  EXPECT_EQ(scratch.Read("old/b.txt"), "new");
  EXPECT_EQ(scratch.Read("new/a.txt"), "old");
  EXPECT_THROW(ExchangeFolders(scratch.PathOf("new"), scratch.PathOf("missing")), EInOutError);
}

}  // namespace
}  // namespace logwer
