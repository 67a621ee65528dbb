// The folder in the settings file on Linux: the file system's own bytes, whatever they are.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_store.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using namespace std::string_literals;

TEST(StoredFolder, KeepsTheBytesOfTheFileSystem) {
  const testing::TTempFolder folder;
  const std::string path = folder.PathOf("logwer.ini");
  for (const std::string& stored :
       {"/logi/SP\xB9\xFF"s, "/zawody/\xC5\x81\xC3\xB3\x64\xC5\xBA"s, "/\xD0\x9A\xD0\xB8"s}) {
    SaveAll(path, TCheckCriteria{}, stored, TShortDateFormat{});
    EXPECT_EQ(folder.Read("logwer.ini").substr(folder.Read("logwer.ini").rfind("Katalog=")),
              "Katalog=" + stored + "\r\n");
    EXPECT_EQ(LoadFolder(path, "default"), stored);
  }
}

}  // namespace
}  // namespace logwer
