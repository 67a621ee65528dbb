// A results' file found by its name in the folder's own listing, read whole, with its type.
#include "robot/results_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "checking/system/file_path.h"
#include "checking/system/folder_entries.h"
#include "checking/system/last_io_error.h"

namespace logwer {

namespace {

std::string ContentTypeOf(const std::string& name) {
  const auto endsWith = [&](std::string_view suffix) { return name.ends_with(suffix); };
  if (endsWith(".html")) {
    return "text/html; charset=utf-8";
  }
  if (endsWith(".csv")) {
    return "text/csv; charset=utf-8";
  }
  if (endsWith(".json")) {
    return "application/json; charset=utf-8";
  }
  return "text/plain; charset=utf-8";
}

std::string ReadWhole(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    ThrowLastIoError();
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      const int error = errno;
      ::close(descriptor);
      errno = error;
      ThrowLastIoError();
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return bytes;
}

}  // namespace

std::optional<TResultsFile> ReadResultsFile(const std::string& folder, const std::string& name) {
  if (PathKind(folder) != TPathKind::kFolder) {
    return std::nullopt;
  }
  for (const TFolderEntry& entry : FolderEntries(folder)) {
    if (entry.Name == name && !name.starts_with(".") && entry.Kind == TPathKind::kOther) {
      const std::string path = JoinPath(folder, entry.Name);
      struct stat status {};
      if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
      }
      return TResultsFile{ReadWhole(path), ContentTypeOf(entry.Name)};
    }
  }
  return std::nullopt;
}

}  // namespace logwer
