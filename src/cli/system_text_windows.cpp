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
  // Only code pages other than UTF-8 take a default character.
  const char* replacement = codePage == CP_UTF8 ? nullptr : "?";
  const int length =
      WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, replacement, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, narrow.data(), length, replacement, nullptr);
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
