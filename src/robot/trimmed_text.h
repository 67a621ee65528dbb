// A value from outside without the blanks and control characters around it, as a form field, a
// header's part or a file's line is read: the bytes the folder check's trimming drops.
#pragma once

#include <string_view>

#include "checking/text/byte_text.h"

namespace logwer {

inline std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsTrimmedByte(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsTrimmedByte(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace logwer
