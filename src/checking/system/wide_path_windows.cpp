// Paths in UTF-8 for the program, in UTF-16 for Windows, the long ones with the \\?\ prefix.
#include "checking/system/wide_path_windows.h"

#include <windows.h>

#include <optional>

#include "checking/system/io_error.h"
#include "checking/system/last_io_error.h"
#include "checking/text/utf16_text.h"

namespace logwer {

namespace {

// The first length at which a path needs the prefix: CreateDirectoryW refuses a folder's path
// of more than MAX_PATH - 12 characters without it, the other functions one of MAX_PATH.
constexpr std::size_t kLongPath = MAX_PATH - 12;

bool HasPrefix(std::wstring_view path) {
  return path.starts_with(LR"(\\?\)") || path.starts_with(LR"(\\.\)");
}

// The path made absolute, "." and ".." resolved and "/" turned into "\", as the prefix needs it:
// behind \\?\ the system takes every character as it stands.
std::wstring FullWidePath(const std::wstring& path) {
  std::wstring full(path.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      ThrowLastIoError();
    }
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);  // the room needed, with the terminating NUL
  }
}

}  // namespace

std::wstring WideName(std::string_view name) {
  const std::optional<std::u16string> utf16 =
      name.find('\0') == std::string_view::npos ? Utf16FromUtf8(name) : std::nullopt;
  if (!utf16) {
    throw EInOutError(ERROR_INVALID_NAME);
  }
  return std::wstring(utf16->begin(), utf16->end());
}

std::wstring WidePath(std::string_view path) {
  std::wstring wide = WideName(path);
  if (wide.size() < kLongPath || HasPrefix(wide)) {
    return wide;
  }
  const std::wstring full = FullWidePath(wide);
  if (full.starts_with(LR"(\\)")) {
    return LR"(\\?\UNC\)" + full.substr(2);
  }
  return LR"(\\?\)" + full;
}

std::string FullPath(std::string_view path) {
  return PathFromWide(FullWidePath(WideName(path)));
}

std::string PathFromWide(std::wstring_view wide) {
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace logwer
