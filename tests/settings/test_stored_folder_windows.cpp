// The folder in the settings file on Windows, as an English (code page 1252) and a Polish (1250)
// Windows keep it: in the ANSI code page, as the system's profile functions read the file, and by
// its short names when the code page cannot spell it. Every folder must come back as the path it
// was, or a later run would judge another one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

using testing::TTempFolder;

constexpr const char* kLodz = "Zawody \xC5\x81\xC3\xB3\x64\xC5\xBA";   // Łódź
constexpr const char* kKyiv = "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2 UR5";  // Київ
constexpr const char* kLodzIn1250 = "Zawody \xA3\xF3\x64\x9F";         // the same in 1250

std::string StoredText(const TTempFolder& folder) {
  const std::string bytes = folder.Read("logwer.ini");
  const std::size_t key = bytes.rfind("Katalog=");
  return bytes.substr(key + 8, bytes.size() - key - 8 - 2);  // without the CR LF
}

std::string SavedAndLoaded(const TTempFolder& settings, const std::string& folder) {
  const std::string path = settings.PathOf("logwer.ini");
  SaveAll(path, TCheckCriteria{}, folder, TShortDateFormat{});
  return LoadFolder(path, "default");
}

TEST(StoredFolder, AFolderTheCodePageSpellsIsStoredInIt) {
  const TTempFolder folder;
  const std::string plain = folder.Path() + "\\Zawody 2009";
  EXPECT_EQ(SavedAndLoaded(folder, plain), plain);
  EXPECT_EQ(StoredText(folder), plain);
  if (::GetACP() == 1250) {
    const std::string lodz = folder.Path() + "\\" + kLodz;
    EXPECT_EQ(SavedAndLoaded(folder, lodz), lodz);
    EXPECT_EQ(StoredText(folder), folder.Path() + "\\" + kLodzIn1250);
  }
}

// A folder the code page lacks a letter of (Cyrillic on both, Polish letters on an English
// Windows) is stored by its short names, which are ASCII, and comes back by its long ones.
TEST(StoredFolder, AFolderBeyondTheCodePageIsStoredByItsShortNames) {
  const TTempFolder folder;
  folder.MakeFolder(kKyiv);
  folder.MakeFolder(kLodz);
  folder.MakeFolder(std::string(kKyiv) + "\\" + kLodz);
  const std::string kyiv = folder.Path() + "\\" + kKyiv;
  std::vector<std::string> beyond = {kyiv, kyiv + "\\" + kLodz};
  if (::GetACP() != 1250) {
    beyond.push_back(folder.Path() + "\\" + kLodz);
  }
  for (const std::string& path : beyond) {
    EXPECT_EQ(SavedAndLoaded(folder, path), path);
    const std::string stored = StoredText(folder);
    EXPECT_NE(stored.find('~'), std::string::npos) << stored;
    EXPECT_EQ(stored.find_first_of("\x80\xFF?"), std::string::npos) << stored;
  }
}

// With no folder to take a short name from, no text names it: the user chooses it again.
TEST(StoredFolder, AMissingFolderBeyondTheCodePageIsStoredEmpty) {
  const TTempFolder folder;
  EXPECT_EQ(SavedAndLoaded(folder, folder.Path() + "\\" + kKyiv), "");
  EXPECT_EQ(StoredText(folder), "");
}

// The program of before wrote the folder in the ANSI code page, as this one does.
TEST(StoredFolder, AFileTheProgramWroteBeforeNamesTheSameFolder) {
  const TTempFolder folder;
  const std::string ansi = ::GetACP() == 1250 ? "C:\\Zawody \xA3\xF3\x64\x9F" : "C:\\M\xFCller";
  const std::string utf8 =
      ::GetACP() == 1250 ? "C:\\Zawody \xC5\x81\xC3\xB3\x64\xC5\xBA" : "C:\\M\xC3\xBCller";
  folder.Write("logwer.ini", "[Parametry]\r\nKatalog=" + ansi + "\r\n");
  EXPECT_EQ(LoadFolder(folder.PathOf("logwer.ini"), ""), utf8);
}

}  // namespace
}  // namespace logwer
