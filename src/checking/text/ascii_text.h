// Letter case in the texts of logs and definitions: calls, tags, bands and modes are the same
// whatever case they are written in, and only the ASCII letters have one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "checking/text/byte_text.h"

namespace logwer {

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
      return false;
    }
  }
  return true;
}

inline std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = AsciiUpper(c);
  }
  return upper;
}

}  // namespace logwer
