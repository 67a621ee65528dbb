// On Windows the settings file holds the folder in the ANSI code page, the program's paths are
// UTF-8: the folder is turned from one into the other, through its short names when the code page
// cannot spell it.
#include "settings/stored_folder.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "checking/system/wide_path_windows.h"

namespace logwer {

namespace {

// The text in the ANSI code page; nullopt when a character of it has no place there.
std::optional<std::string> AnsiText(const std::wstring& wide) {
  if (wide.empty()) {
    return std::string();
  }
  const int length = static_cast<int>(wide.size());
  BOOL lost = FALSE;
  const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr,
                                         0, nullptr, &lost);
  if (size <= 0 || lost) {
    return std::nullopt;
  }
  std::string ansi(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, ansi.data(), size,
                        nullptr, nullptr);
  return ansi;
}

// The path without the prefix WidePath gives a long one, as the user would write it.
std::wstring WithoutLongPrefix(std::wstring path) {
  if (path.starts_with(LR"(\\?\UNC\)")) {
    return LR"(\\)" + path.substr(8);
  }
  if (path.starts_with(LR"(\\?\)")) {
    return path.substr(4);
  }
  return path;
}

// The path through one of the system's functions that turn a path's names short or long;
// nullopt when it fails (the folder is gone, the volume keeps no short names).
template <class Function>
std::optional<std::wstring> Respelt(const std::wstring& path, Function function) {
  std::vector<wchar_t> buffer(path.size() + MAX_PATH);
  for (;;) {
    const DWORD length = function(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      return std::nullopt;
    }
    if (length < buffer.size()) {
      return WithoutLongPrefix(std::wstring(buffer.data(), length));
    }
    buffer.resize(length);  // the room needed, with the terminating NUL
  }
}

}  // namespace

std::optional<std::string> StoredFolderText(const std::string& folder) {
  try {
    if (std::optional<std::string> ansi = AnsiText(WideName(folder))) {
      return ansi;
    }
    const std::optional<std::wstring> shortPath = Respelt(WidePath(folder), ::GetShortPathNameW);
    return shortPath ? AnsiText(*shortPath) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;  // no path the system can take
  }
}

std::string FolderFromStoredText(const std::string& text) {
  const int length = static_cast<int>(text.size());
  const int size = ::MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
  // Only a path that may hold a short name (one holds a tilde) is made long again: the system
  // would spell any other anew, in the letter case of the names on the disk.
  if (wide.find(L'~') != std::wstring::npos) {
    try {
      if (const auto longPath = Respelt(WidePath(PathFromWide(wide)), ::GetLongPathNameW)) {
        wide = *longPath;
      }
    } catch (const std::exception&) {
      // No path the system can take: the stored text as it reads.
    }
  }
  return PathFromWide(wide);
}

}  // namespace logwer
