// Folders and their entries on Windows: listed, made, moved and removed through the wide functions,
// every failure raised with its code.
#include <windows.h>

#include "checking/system/file_path.h"
#include "checking/system/file_search_windows.h"
#include "checking/system/folder_entries.h"
#include "checking/system/last_io_error.h"
#include "checking/system/raw_file.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

// A junction or a symbolic link is a reparse point: never taken for the folder it leads to.
TPathKind PathKind(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return TPathKind::kMissing;
    }
    ThrowLastIoError();
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return TPathKind::kOther;
  }
  return TPathKind::kFolder;
}

std::vector<TFolderEntry> FolderEntries(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE handle = ::FindFirstFileW(WidePath(JoinPath(folder, "*")).c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) {
    ThrowLastIoError();
  }
  const TFileSearch search(handle);
  std::vector<TFolderEntry> entries;
  do {
    const std::wstring_view wide = found.cFileName;
    if (wide != L"." && wide != L"..") {
      const DWORD attributes = found.dwFileAttributes;
      const bool folderProper = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                                (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
      entries.push_back(
          {PathFromWide(wide), folderProper ? TPathKind::kFolder : TPathKind::kOther});
    }
  } while (::FindNextFileW(search.Get(), &found));
  if (::GetLastError() != ERROR_NO_MORE_FILES) {
    ThrowLastIoError();
  }
  return entries;
}

TRawFile CreateNewFile(const std::string& path) {
  const HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    ThrowLastIoError();
  }
  return TRawFile(reinterpret_cast<std::intptr_t>(handle));
}

bool MakeFolder(const std::string& path) {
  if (::CreateDirectoryW(WidePath(path).c_str(), nullptr)) {
    return true;
  }
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    return false;
  }
  ThrowLastIoError();
}

void MovePath(const std::string& from, const std::string& to) {
  if (!::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), 0)) {
    ThrowLastIoError();
  }
}

void RemoveFile(const std::string& path) {
  if (!::DeleteFileW(WidePath(path).c_str())) {
    ThrowLastIoError();
  }
}

void RemoveEmptyFolder(const std::string& path) {
  if (!::RemoveDirectoryW(WidePath(path).c_str())) {
    ThrowLastIoError();
  }
}

// Either separator; a drive root (C:\) or a bare drive (C:) keeps its place as the parent.
TPathParts SplitPath(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && IsSeparator(trimmed.back()) &&
         !(trimmed.size() == 3 && trimmed[1] == ':')) {
    trimmed.pop_back();
  }
  const std::size_t separator = trimmed.find_last_of("\\/");
  const std::size_t drive = trimmed.size() >= 2 && trimmed[1] == ':' ? 2 : 0;
  if (separator == std::string::npos || separator < drive) {
    if (drive != 0) {
      return {trimmed.substr(0, 2), trimmed.substr(2)};
    }
    return {".", trimmed};
  }
  const std::string parent = trimmed.substr(0, separator);
  return {parent.empty() || parent.back() == ':' ? parent + "\\" : parent,
          trimmed.substr(separator + 1)};
}

}  // namespace logwer
