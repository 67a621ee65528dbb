// What Windows shows of logwer.exe itself, in Explorer's properties and in the Task Manager: its
// description and names, read from the built program as the system reads them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace logwer {
namespace {

std::wstring WidePath(const std::string& path) {
  std::wstring wide(path.begin(), path.end());  // the build's paths are ASCII
  if (wide.starts_with(L"/")) {
    wide = L"Z:" + wide;  // wine shows the Linux root as Z:
  }
  for (wchar_t& c : wide) {
    c = c == L'/' ? L'\\' : c;
  }
  return wide;
}

std::wstring VersionText(const std::vector<char>& version, const wchar_t* name) {
  void* text = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\041504E2\\") + name;
  if (!::VerQueryValueW(version.data(), key.c_str(), &text, &length) || length == 0) {
    return L"(none)";
  }
  return std::wstring(static_cast<const wchar_t*>(text), length - 1);
}

TEST(WinProgramResources, TheVersionNamesTheProgramInPolish) {
  const std::wstring program = WidePath(LOGWER_PROGRAM);
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &handle);
  ASSERT_GT(size, 0U);
  std::vector<char> version(size);
  ASSERT_TRUE(::GetFileVersionInfoW(program.c_str(), 0, size, version.data()));
  EXPECT_EQ(VersionText(version, L"FileDescription"),
            L"Logwer - sprawdzanie log\u00F3w zawod\u00F3w kr\u00F3tkofalarskich");
  EXPECT_EQ(VersionText(version, L"ProductName"), L"Logwer");
  EXPECT_EQ(VersionText(version, L"OriginalFilename"), L"logwer.exe");
}

}  // namespace
}  // namespace logwer
