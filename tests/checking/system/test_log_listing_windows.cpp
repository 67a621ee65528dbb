#include "checking/system/log_listing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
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

void SetAttributes(const TTempFolder& folder, const char* name, DWORD attributes) {
  ASSERT_TRUE(::SetFileAttributesA((folder.Path() + "\\" + name).c_str(), attributes)) << name;
}

TEST(LogListingTest, ListsThePlainLogFilesWithTheNamesAsStored) {
  TTempFolder folder;
  for (const char* name : {"c.log", "B.cbr", "a.LOG", "RESULTS.LOG", "notes.txt", "x.log.bak",
                           "cbr", "_logwer.txt", "hidden.log", "system.cbr", "read-only.log"}) {
    folder.Write(name, "QSO");
  }
  folder.MakeFolder("folder.log");
  SetAttributes(folder, "hidden.log", FILE_ATTRIBUTE_HIDDEN);
  SetAttributes(folder, "system.cbr", FILE_ATTRIBUTE_SYSTEM);
  SetAttributes(folder, "read-only.log", FILE_ATTRIBUTE_READONLY);

  EXPECT_EQ(ListLogFiles(folder.Path()),
            (Names{"a.LOG", "B.cbr", "c.log", "read-only.log", "RESULTS.LOG"}));
  SetAttributes(folder, "read-only.log", FILE_ATTRIBUTE_NORMAL);
}

// The results read EDI and ADIF logs too, in the same order, each once though its short name
// matches another mask; the folder check never lists them.
TEST(LogListingTest, TheContestsLogsAreTheLogsAndTheEdiAndAdifLogs) {
  TTempFolder folder;
  for (const char* name : {"c.log", "B.cbr", "sp1aaa.EDI", "SP2BBB_144.edi", "dl1abc.adi",
                           "K1ABC.ADIF", "x.edi.txt", "adif", "notes.txt"}) {
    folder.Write(name, "QSO");
  }
  EXPECT_EQ(ListContestLogFiles(folder.Path()),
            (Names{"B.cbr", "c.log", "dl1abc.adi", "K1ABC.ADIF", "sp1aaa.EDI", "SP2BBB_144.edi"}));
  EXPECT_EQ(ListLogFiles(folder.Path()), (Names{"B.cbr", "c.log"}));
}

std::wstring Wide(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  wide.resize(static_cast<std::size_t>(
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), size)));
  return wide;
}

// The order is the system's own: CompareStringW in the user's locale with letter case ignored,
// names it ranks equal in byte order. The names come as the system spells them, in UTF-8, those
// beyond the ANSI code page (Cyrillic, and the Polish letters on an English Windows) too.
TEST(LogListingTest, SortsAsTheSystemComparesNamesWithoutRegardToCase) {
  TTempFolder folder;
  Names names = {"b.log",
                 "Z.log",
                 "a.log",
                 "_x.log",
                 "A.cbr",
                 "ab.log",
                 "a-b.log",
                 "10.log",
                 "9.log",
                 "a b.log",
                 "\xC5\x82.log",
                 "L.log",
                 "~.log",
                 "\xC5\x81\xC3\xB3\x64\xC5\xBA.cbr",
                 "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2-UR5.log"};
  for (const std::string& name : names) {
    folder.Write(name, "");
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::wstring wideA = Wide(a);
    const std::wstring wideB = Wide(b);
    const int order = ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideA.data(),
                                       static_cast<int>(wideA.size()), wideB.data(),
                                       static_cast<int>(wideB.size()));
    return order == CSTR_EQUAL ? a < b : order == CSTR_LESS_THAN;
  });
  EXPECT_EQ(ListLogFiles(folder.Path()), names);
}

TEST(LogListingTest, AnEmptyFolderOrADriveRootListsWhatMatches) {
  TTempFolder folder;
  EXPECT_TRUE(ListLogFiles(folder.Path()).empty());
  EXPECT_NO_THROW(ListLogFiles("C:\\"));
}

TEST(LogListingTest, AFolderThatCannotBeEnteredFailsWithTheSystemsCode) {
  TTempFolder folder;
  folder.Write("plain.log", "");
  EXPECT_EQ(ListErrorCode(folder.Path() + "\\missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ListErrorCode(folder.Path() + "\\missing\\deeper"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(ListErrorCode(folder.Path() + "\\plain.log"), ERROR_DIRECTORY);
}

}  // namespace
}  // namespace logwer
