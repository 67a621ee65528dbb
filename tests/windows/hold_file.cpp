// Holds a file open as another program would (an editor, a viewer, a virus scanner), letting
// others read it but neither write, remove nor rename it, for the checks of the release.
//   hold-file PATH FLAG
// Opens PATH, then makes the file FLAG, and holds PATH until FLAG is removed (two minutes at
// most). Exit status 0, or 1 when PATH cannot be opened or FLAG made.
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>

int main() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) {
    std::fprintf(stderr, "usage: hold-file PATH FLAG\n");
    return 2;
  }
  const HANDLE held = ::CreateFileW(arguments[1], GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold-file: cannot open the file: error %lu\n", ::GetLastError());
    return 1;
  }
  const HANDLE flag = ::CreateFileW(arguments[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (flag == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold-file: cannot make the flag: error %lu\n", ::GetLastError());
    return 1;
  }
  ::CloseHandle(flag);
  for (int waited = 0;
       waited < 1200 && ::GetFileAttributesW(arguments[2]) != INVALID_FILE_ATTRIBUTES; ++waited) {
    ::Sleep(100);
  }
  ::CloseHandle(held);
  return 0;
}
