// A file name's sort key on Windows: LCMapStringA's key, letter case ignored.
#include "checking/system/name_sort_key.h"

#include <windows.h>

#include "checking/system/last_io_error.h"

namespace logwer {

// The key of the user's locale, so that comparing keys is comparing the names with CompareStringA
// (NORM_IGNORECASE).
std::string NameSortKey(const std::string& name) {
  const int length = static_cast<int>(name.size());
  const int size = ::LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.data(),
                                  length, nullptr, 0);
  if (size <= 0) {
    ThrowLastIoError();
  }
  std::string key(static_cast<std::size_t>(size), '\0');
  if (::LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.data(), length,
                     key.data(), size) <= 0) {
    ThrowLastIoError();
  }
  return key;
}

}  // namespace logwer
