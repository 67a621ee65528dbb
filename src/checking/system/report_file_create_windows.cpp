// Creating the report on Windows: links and shared names removed first, so the run never writes
// through them.
#include "checking/system/report_file_create.h"

#include <windows.h>

#include "checking/system/file_guards_windows.h"
#include "checking/system/last_io_error.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

namespace {

// A symbolic link or a junction named like the report (say, from an unpacked log archive) is
// removed itself, so that the run never writes to what it leads to; so is a name that shares its
// file with others (a hard link, to a log or to a file elsewhere), whose other names keep their
// bytes. Anything else is left to the creation, which says what is wrong with it.
void RemoveLinkOrSharedName(const std::wstring& path) {
  const HANDLE entry = ::CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (entry == INVALID_HANDLE_VALUE) {
    return;
  }
  FILE_ATTRIBUTE_TAG_INFO tag{};
  BY_HANDLE_FILE_INFORMATION file{};
  const bool tagKnown =
      ::GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag) != 0;
  const bool fileKnown = ::GetFileInformationByHandle(entry, &file) != 0;
  ::CloseHandle(entry);
  const bool link = tagKnown && (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                    IsReparseTagNameSurrogate(tag.ReparseTag);
  const bool sharedName = fileKnown && file.nNumberOfLinks > 1 &&
                          (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  if (!link && !sharedName) {
    return;
  }
  const BOOL removed = link && (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                           ? ::RemoveDirectoryW(path.c_str())
                           : ::DeleteFileW(path.c_str());
  if (!removed && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
    ThrowLastIoError();
  }
}

}  // namespace

// Others may read the report while the run writes it. A report that another program holds open
// without letting it be written fails with the sharing violation (32) and is left as it was.
TRawFile CreateReportFile(const std::string& path) {
  const std::wstring wide = WidePath(path);
  RemoveLinkOrSharedName(wide);
  // Opening the entry itself, not what a link leads to: a link that appeared since is
  // overwritten, never followed.
  return TakeDiskFile(::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

}  // namespace logwer
