// The logs of a folder on Windows: the system's matches of *.cbr and *.log, in the user's order.
#include "checking/system/log_listing.h"

#include <windows.h>

#include <string_view>
#include <utility>

#include "checking/system/file_path.h"
#include "checking/system/file_search_windows.h"
#include "checking/system/io_error.h"
#include "checking/system/last_io_error.h"
#include "checking/system/name_sort_key.h"
#include "checking/system/names_in_key_order.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

namespace {

// The masks of the folder window's file list, matched by the system under its own wildcard
// rules: without regard to case, and against the short (8.3) names as well as the long ones.
constexpr const char* kLogMasks[] = {"*.cbr", "*.log"};

// Directories, hidden and system files are never listed; read-only ones are.
constexpr DWORD kLeftOut = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// A folder that cannot be entered fails as entering it does: 2 or 3 when it is missing, 267
// (ERROR_DIRECTORY) when the name is a file's.
void RequireFolder(const std::string& folder) {
  const DWORD attributes = ::GetFileAttributesW(WidePath(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    ThrowLastIoError();
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    throw EInOutError(ERROR_DIRECTORY);
  }
}

// The masks of the EDI and ADIF logs beside them. Matched against the short (8.3) names too,
// *.adi would take x.adif twice and *.edi any name whose short form ends so: only the names that
// end in these are taken.
constexpr const char* kContestLogMasks[] = {"*.edi", "*.adi", "*.adif"};

bool EndsIn(const std::string& name, std::string_view ending) {
  if (name.size() < ending.size()) {
    return false;
  }
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const char c = name[name.size() - ending.size() + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != ending[i]) {
      return false;
    }
  }
  return true;
}

// The names as the system gives them, in UTF-16: every name the folder holds, whatever the code
// pages can spell.
void AppendMatches(const std::string& folder, const char* mask, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found{};
  const HANDLE handle = ::FindFirstFileW(WidePath(JoinPath(folder, mask)).c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) {
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) {
      return;  // nothing matches
    }
    ThrowLastIoError();
  }
  const TFileSearch search(handle);
  do {
    if ((found.dwFileAttributes & kLeftOut) == 0) {
      names.push_back(PathFromWide(found.cFileName));
    }
  } while (::FindNextFileW(search.Get(), &found));
  if (::GetLastError() != ERROR_NO_MORE_FILES) {
    ThrowLastIoError();
  }
}

TKeyedNames Keyed(std::vector<std::string> matches) {
  TKeyedNames keyed;  // sort key, name
  keyed.reserve(matches.size());
  for (std::string& name : matches) {
    std::string key = NameSortKey(name);
    keyed.emplace_back(std::move(key), std::move(name));
  }
  return keyed;
}

}  // namespace

std::vector<std::string> ListContestLogFiles(const std::string& folder) {
  RequireFolder(folder);
  std::vector<std::string> matches;
  for (const char* mask : kLogMasks) {
    AppendMatches(folder, mask, matches);
  }
  std::vector<std::string> others;
  for (const char* mask : kContestLogMasks) {
    AppendMatches(folder, mask, others);
  }
  for (std::string& name : others) {
    if (EndsIn(name, ".edi") || EndsIn(name, ".adi") || EndsIn(name, ".adif")) {
      matches.push_back(std::move(name));
    }
  }
  return NamesInKeyOrder(Keyed(std::move(matches)));
}

std::vector<std::string> ListLogFiles(const std::string& folder) {
  RequireFolder(folder);
  std::vector<std::string> matches;
  for (const char* mask : kLogMasks) {
    AppendMatches(folder, mask, matches);
  }
  return NamesInKeyOrder(Keyed(std::move(matches)));
}

}  // namespace logwer
