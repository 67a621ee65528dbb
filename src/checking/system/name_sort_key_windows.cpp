// A file name's sort key on Windows: LCMapStringW's key, letter case ignored.
#include "checking/system/name_sort_key.h"

#include <windows.h>

#include "checking/system/last_io_error.h"
#include "checking/system/wide_path_windows.h"

namespace logwer {

// The key of the user's locale, so that comparing keys is comparing the names with CompareStringW
// (NORM_IGNORECASE), as Explorer and the system's own lists order them. The key is made of the
// name's UTF-16 characters, so a name that no code page spells sorts in its place too.
std::string NameSortKey(const std::string& name) {
  const std::wstring wide = WideName(name);
  const int length = static_cast<int>(wide.size());
  const int size = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, wide.data(),
                                  length, nullptr, 0);
  if (size <= 0) {
    ThrowLastIoError();
  }
  // The key is bytes, for all the wide type of the buffer; size counts them.
  std::string key(static_cast<std::size_t>(size), '\0');
  if (::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, wide.data(), length,
                     reinterpret_cast<LPWSTR>(key.data()), size) <= 0) {
    ThrowLastIoError();
  }
  return key;
}

}  // namespace logwer
