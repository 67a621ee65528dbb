// The system's texts on Windows, turned from the ANSI code page through UTF-16.
#include <windows.h>

#include <string>

#include "cli/system_text.h"

namespace logwer {

namespace {

constexpr UINT kCp1250 = 1250;

std::wstring Widen(std::string_view text, UINT codePage) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  // UTF-8 takes neither flags nor a default character; any other code page gets '?' for what it
  // lacks, never a look-alike (a best-fit z for the z with dot above would change the hour).
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* replacement = utf8 ? nullptr : "?";
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, replacement, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, narrow.data(), length, replacement,
                      nullptr);
  return narrow;
}

}  // namespace

std::string ArgumentToCp1250(std::string_view argument) {
  return Narrow(Widen(argument, CP_ACP), kCp1250);
}

std::string FileNameToUtf8(std::string_view name) {
  return Narrow(Widen(name, CP_ACP), CP_UTF8);
}

}  // namespace logwer
