// The settings file read and replaced on Windows: a fresh file flushed and moved over the old one.
#include <windows.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "checking/system/io_error.h"
#include "checking/system/wide_path_windows.h"
#include "settings/whole_file.h"

namespace logwer {

namespace {

// Takes the thread's last error before anything else can change it.
[[noreturn]] void ThrowLastError(const char* action, const std::string& path) {
  const DWORD error = ::GetLastError();
  throw std::system_error(static_cast<int>(error), std::system_category(),
                          std::string(action) + " " + path);
}

// The path for the wide functions; one that is none fails as the system's calls fail here.
std::wstring Wide(const std::string& path) {
  try {
    return WidePath(path);
  } catch (const EInOutError& error) {
    throw std::system_error(error.ErrorCode(), std::system_category(), "path " + path);
  }
}

// A file handle closed when it goes; Close() reports the close's own failure.
class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() {
    if (Valid()) {
      ::CloseHandle(handle_);  // only on a path that is already failing
    }
  }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  void Close(const std::string& path) {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) {
      ThrowLastError("close", path);
    }
  }

 private:
  HANDLE handle_;
};

void WriteAll(HANDLE file, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
      ThrowLastError("write", path);
    }
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      ThrowLastError("write", path);
    }
    bytes.remove_prefix(written);
  }
}

// Makes the open file hold exactly bytes, flushed to the disk.
void WriteExactly(HANDLE file, std::string_view bytes, const std::string& path) {
  if (::SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    ThrowLastError("seek", path);
  }
  WriteAll(file, bytes, path);
  if (!::SetEndOfFile(file)) {
    ThrowLastError("truncate", path);
  }
  if (!::FlushFileBuffers(file)) {
    ThrowLastError("flush", path);
  }
}

// The file a write to path lands in: the target of a link (or of a chain of them), or path
// itself.
std::string FileBehind(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  THandle file(::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return path;  // a dangling link: the new file takes its place
    }
    ThrowLastError("open", path);
  }
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(
        file.Get(), name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    if (length == 0) {
      ThrowLastError("resolve", path);
    }
    if (length < name.size()) {
      return PathFromWide(std::wstring_view(name.data(), length));
    }
    name.resize(length + 1);  // the length needed, with its terminating NUL
  }
}

// Writes the new bytes over the old ones and, should that fail half-way, puts the old ones back.
void RewriteInPlace(const std::string& path, std::string_view bytes) {
  const std::optional<std::string> old = ReadWholeFile(path);
  if (!old) {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    ThrowLastError("open", path);
  }
  THandle file(::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    ThrowLastError("open", path);
  }
  try {
    WriteExactly(file.Get(), bytes, path);
  } catch (const std::system_error&) {
    try {
      WriteExactly(file.Get(), *old, path);
    } catch (const std::system_error&) {
      // The first failure is the one to report; this was the last chance to undo it.
    }
    throw;
  }
  file.Close(path);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  THandle file(::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return std::nullopt;
    }
    ThrowLastError("open", path);
  }
  // A device (CON, NUL, COM1, which the system finds under any folder) or a pipe could keep the
  // program waiting, or yield bytes for ever.
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    ThrowLastError("read", path);
  }
  std::string bytes;
  std::vector<char> buffer(16384);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      ThrowLastError("read", path);
    }
    if (got == 0) {
      break;
    }
    if (bytes.size() + got > kMaxWholeFileSize) {
      ::SetLastError(ERROR_FILE_TOO_LARGE);
      ThrowLastError("read", path);
    }
    bytes.append(buffer.data(), got);
  }
  file.Close(path);
  return bytes;
}

void ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::string target = FileBehind(path);
  const DWORD oldAttributes = ::GetFileAttributesW(Wide(target).c_str());
  const bool exists = oldAttributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
    ThrowLastError("stat", target);
  }
  // A read-only file is refused as every write to it is (wine's rename alone would replace it).
  if (exists && (oldAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    ThrowLastError("replace", target);
  }
  // The new file carries the old one's attributes (hidden, archive, ...), as the POSIX side keeps
  // the mode.
  const DWORD attributes =
      exists ? (oldAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED))
             : 0;
  const std::size_t slash = target.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string stem =
      folder + "\\~" + name + ".tmp" + std::to_string(::GetCurrentProcessId()) + "-";

  std::string temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD createError = 0;
  for (int attempt = 0; handle == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
    temporary = stem + std::to_string(attempt);
    handle = ::CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    createError = ::GetLastError();
    if (handle == INVALID_HANDLE_VALUE && createError != ERROR_FILE_EXISTS) {
      break;
    }
  }
  if (handle == INVALID_HANDLE_VALUE) {
    // A folder that refuses new files, while the file itself may still be writable.
    if (exists && createError == ERROR_ACCESS_DENIED) {
      RewriteInPlace(target, bytes);
      return;
    }
    ::SetLastError(createError);
    ThrowLastError("create", temporary);
  }

  THandle file(handle);
  try {
    WriteAll(file.Get(), bytes, temporary);
    if (!::FlushFileBuffers(file.Get())) {
      ThrowLastError("flush", temporary);
    }
    file.Close(temporary);
    // One rename on the same volume: the name holds the old file or the new one, never neither.
    if (!::MoveFileExW(Wide(temporary).c_str(), Wide(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      ThrowLastError("rename", temporary);
    }
  } catch (const std::system_error&) {
    ::DeleteFileW(Wide(temporary).c_str());
    throw;
  }
}

}  // namespace logwer
