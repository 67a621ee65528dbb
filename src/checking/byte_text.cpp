#include "checking/byte_text.h"

namespace logwer {

namespace {
constexpr bool IsTrimmed(char c) {
  return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

std::string_view Trim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsTrimmed(text[first])) {
    ++first;
  }
  std::size_t last = text.size();
  while (last > first && IsTrimmed(text[last - 1])) {
    --last;
  }
  return text.substr(first, last - first);
}

std::size_t Pos(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty()) {
    return 0;
  }
  const std::size_t at = text.find(needle);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view CopyFirst(std::string_view text, long long n) {
  if (n <= 0) {
    return {};
  }
  return text.substr(0, static_cast<std::size_t>(n));
}

std::string_view DeleteFirst(std::string_view text, long long n) {
  if (n <= 0) {
    return text;
  }
  if (static_cast<unsigned long long>(n) >= text.size()) {
    return {};
  }
  return text.substr(static_cast<std::size_t>(n));
}

}  // namespace logwer
