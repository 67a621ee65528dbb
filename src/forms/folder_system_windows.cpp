// The folder window's view of Windows: drive letters and shares, paths spelt with "\", and names
// compared without regard to case.
#include <windows.h>

#include <string>
#include <utility>

#include "checking/system/file_path.h"
#include "checking/system/file_search_windows.h"
#include "checking/system/io_error.h"
#include "checking/system/last_io_error.h"
#include "checking/system/log_listing.h"
#include "checking/system/name_sort_key.h"
#include "checking/system/names_in_key_order.h"
#include "checking/system/wide_path_windows.h"
#include "checking/text/utf16_text.h"
#include "forms/folder_system.h"
#include "forms/wide_text.h"

namespace logwer {

namespace {

// The system's comparison of file names: letter case ignored as the file system ignores it.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  const std::wstring wideA = WideName(a);
  const std::wstring wideB = WideName(b);
  return ::CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsBareDrive(const std::string& path) {
  return path.size() == 2 && path[1] == ':';
}

// The length of the root of an absolute path: "C:\" of C:\logs, "\\server\share\" of
// \\server\share\logs; 0 for a path of another form.
std::size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) {
    return 3;
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::size_t end = 2;
    for (int parts = 0; parts < 2 && end < path.size(); ++parts) {
      while (end < path.size() && !IsSeparator(path[end])) {
        ++end;
      }
      if (end < path.size()) {
        ++end;  // the separator after the server, then after the share
      }
    }
    return end;
  }
  return 0;
}

// Folders are separated by "\", a drive's root is "C:\", paths are compared without regard to
// case, hidden and system folders are left out, and names are the system's UTF-16 ones, held in
// UTF-8, so that any folder can be entered and any log listed whatever the code page.
//
// The tree's folder is the process's current directory, but for one too long for the system to
// hold as that (more than MAX_PATH characters): the tree keeps such a folder itself.
class TWindowsFolders : public TFolderSystem {
 public:
  std::string CurrentFolder() override {
    if (!longFolder_.empty()) {
      return longFolder_;
    }
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    if (size == 0) {
      ThrowLastIoError();
    }
    std::wstring folder(size, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(size, folder.data());
    if (length == 0 || length >= size) {
      ThrowLastIoError();
    }
    folder.resize(length);
    return PathFromWide(folder);
  }

  // A bare drive ("D:") stands for the folder the system keeps for that drive, normally its root.
  std::string FolderToEnter(const std::string& path) override {
    if (IsBareDrive(path)) {
      std::string full;
      try {
        full = FullPath(path);
      } catch (const EInOutError&) {
        return path + "\\";
      }
      if (full.size() > RootLength(full) && IsSeparator(full.back())) {
        full.pop_back();  // as the current directory is spelt
      }
      return full;
    }
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return path;  // a folder, or nothing at all: entering it reports why
    }
    std::string::size_type end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1])) {
      --end;
    }
    const std::string::size_type root = RootLength(path);
    if (end <= root) {
      return path.substr(0, root);  // a file in a root
    }
    return path.substr(0, end - 1);
  }

  void EnterFolder(const std::string& folder) override {
    const std::wstring wide = WidePath(folder);
    if (!wide.starts_with(LR"(\\?\)")) {
      if (!::SetCurrentDirectoryW(wide.c_str())) {
        ThrowLastIoError();
      }
      longFolder_.clear();
      return;
    }
    // A long folder must be one, as entering it would find.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      ThrowLastIoError();
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      throw EInOutError(ERROR_DIRECTORY);
    }
    longFolder_ = FullPath(folder);
    // Where the system takes long paths (Windows 10 and later, if allowed, and wine) the process
    // follows the tree there too; elsewhere it stays where it was, which nothing depends on.
    ::SetCurrentDirectoryW(wide.c_str());
  }

  std::vector<std::string> SubfolderNames(const std::string& folder) override {
    WIN32_FIND_DATAW found{};
    const HANDLE handle = ::FindFirstFileW(WidePath(JoinPath(folder, "*")).c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_NOT_FOUND) {
        return {};  // an empty root: not even "." and ".."
      }
      ThrowLastIoError();
    }
    const TFileSearch search(handle);
    TKeyedNames keyed;  // sort key, name
    do {
      const std::wstring_view wide = found.cFileName;
      const bool folderEntry = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      const bool hidden =
          (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
      if (folderEntry && !hidden && wide != L"." && wide != L"..") {
        std::string name = PathFromWide(wide);
        std::string key = NameSortKey(name);
        keyed.emplace_back(std::move(key), std::move(name));
      }
    } while (::FindNextFileW(search.Get(), &found));
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
      ThrowLastIoError();
    }
    return NamesInKeyOrder(std::move(keyed));
  }

  std::vector<std::string> LogFileNames(const std::string& folder) override {
    return ListLogFiles(folder);
  }

  std::vector<TFolderLevel> FolderLevels(const std::string& folder) override {
    const std::size_t rootLength = RootLength(folder);
    if (rootLength == 0) {
      return {{folder, folder}};
    }
    std::vector<TFolderLevel> levels{{folder.substr(0, rootLength), folder.substr(0, rootLength)}};
    std::size_t start = rootLength;
    while (start < folder.size()) {
      std::size_t end = start;
      while (end < folder.size() && !IsSeparator(folder[end])) {
        ++end;
      }
      if (end > start) {
        levels.push_back({folder.substr(start, end - start), folder.substr(0, end)});
      }
      start = end + 1;
    }
    return levels;
  }

  std::string ChildFolder(const std::string& folder, const std::string& name) override {
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
  }

  bool SamePath(const std::string& a, const std::string& b) override {
    return SameNameIgnoringCase(a, b);
  }

  bool IsInsideFolder(const std::string& path, const std::string& folder) override {
    if (path.size() < folder.size() ||
        !SameNameIgnoringCase(std::string_view(path).substr(0, folder.size()), folder)) {
      return false;
    }
    return path.size() == folder.size() || folder.empty() || IsSeparator(folder.back()) ||
           folder.back() == ':' || IsSeparator(path[folder.size()]);
  }

  std::string DisplayText(std::string_view name) override {
    return Utf8WithoutLoneSurrogates(name);
  }

  // In lower case, as the system's drive lists show them: "a:", "c: [system]",
  // "z: \\server\logs".
  std::string DriveRowText(const TDrive& drive) override {
    std::string row = drive.Root.substr(0, 2);
    switch (drive.Kind) {
      case TDriveKind::dkRemovable:
        break;
      case TDriveKind::dkNetwork:
        row += " " + drive.Label;
        break;
      case TDriveKind::dkVolume:
        row += " [" + drive.Label + "]";
        break;
    }
    std::wstring wide = WideFromUtf8(Utf8WithoutLoneSurrogates(row));
    ::CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8FromWide(wide);
  }

 private:
  std::string longFolder_;  // the tree's folder when it is too long to be the current directory
};

}  // namespace

TFolderSystem& SystemFolders() {
  static TWindowsFolders folders;
  return folders;
}

}  // namespace logwer
