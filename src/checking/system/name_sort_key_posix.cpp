// A file name's sort key on Linux: strxfrm of the name in lower case.
#include "checking/system/name_sort_key.h"

#include <cstring>

#include "checking/text/byte_text.h"

namespace logwer {

// The locale's collation key of the name with its ASCII letters lower-cased, so that comparing
// keys is comparing the lower-cased names with strcoll.
std::string NameSortKey(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) {
    c = AsciiLower(c);
  }
  std::string key(lower.size() * 4 + 1, '\0');
  std::size_t length = std::strxfrm(key.data(), lower.c_str(), key.size());
  if (length >= key.size()) {
    key.resize(length + 1);
    length = std::strxfrm(key.data(), lower.c_str(), key.size());
  }
  key.resize(length);
  return key;
}

}  // namespace logwer
