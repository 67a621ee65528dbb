// Paths for the wide functions: UTF-8 in, UTF-16 out, the long ones absolute and with the prefix
// that lifts the system's limit of MAX_PATH characters.
#include "checking/system/wide_path_windows.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/io_error_code.h"

namespace logwer {
namespace {

std::string Utf8(const std::wstring& wide) {
  return PathFromWide(wide);
}

TEST(WidePathTest, APathOfOrdinaryLengthGoesAsItStands) {
  EXPECT_EQ(WidePath("C:\\Zawody \xC5\x81\xC3\xB3\x64\xC5\xBA\\SP9LOD.cbr"),
            L"C:\\Zawody \u0141\u00F3d\u017A\\SP9LOD.cbr");
  EXPECT_EQ(WidePath("logi/a.log"), L"logi/a.log");  // relative, separators as given
  EXPECT_EQ(WidePath(""), L"");
}

TEST(WidePathTest, ALongPathIsMadeAbsoluteAndPrefixed) {
  const std::string part(60, 'x');
  const std::string deep = part + "\\" + part + "\\" + part + "\\" + part;  // 243 characters
  struct TCase {
    std::string Path;
    std::string Wide;
  } cases[] = {
      {"C:\\" + deep + "\\a.log", "\\\\?\\C:\\" + deep + "\\a.log"},
      // "/" and ".." mean nothing behind the prefix: they are resolved first.
      {"C:/" + part + "/../" + deep + "/a.log", "\\\\?\\C:\\" + deep + "\\a.log"},
      {"\\\\serwer\\logi\\" + deep, "\\\\?\\UNC\\serwer\\logi\\" + deep},
      {"\\\\?\\C:\\" + deep + "\\..", "\\\\?\\C:\\" + deep + "\\.."},  // prefixed already
  };
  for (const TCase& path : cases) {
    EXPECT_EQ(Utf8(WidePath(path.Path)), path.Wide) << path.Path;
  }
  // A relative one is taken from the current directory.
  wchar_t current[MAX_PATH] = {};
  ::GetCurrentDirectoryW(MAX_PATH, current);
  std::wstring base = current;
  if (base.back() != L'\\') {
    base += L'\\';
  }
  const std::string relative = deep + "\\" + std::string(10, 'y');
  EXPECT_EQ(WidePath(relative), L"\\\\?\\" + base + std::wstring(relative.begin(), relative.end()));
}

// A NUL would cut the path short and name another file; bytes that are no UTF-8 name none.
TEST(WidePathTest, WhatIsNoPathIsABadName) {
  for (const std::string& bad :
       {std::string("C:\\a\0b", 6), std::string("C:\\\xC5"), std::string("C:\\\xC0\xAF")}) {
    EXPECT_EQ(testing::InOutErrorCodeOf([&] { WidePath(bad); }), ERROR_INVALID_NAME);
    EXPECT_EQ(testing::InOutErrorCodeOf([&] { WideName(bad); }), ERROR_INVALID_NAME);
  }
}

TEST(WidePathTest, ANameNeverBecomesAPath) {
  const std::string name(250, 'n');
  EXPECT_EQ(WideName(name), std::wstring(250, L'n'));
  EXPECT_EQ(PathFromWide(L"\u041A\u0438\u0457\u0432-UR5.log"),
            "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2-UR5.log");
}

}  // namespace
}  // namespace logwer
