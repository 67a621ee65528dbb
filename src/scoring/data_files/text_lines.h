// A data file's lines numbered for the messages that name them.
#pragma once

#include <cstddef>
#include <string_view>

namespace logwer {

// The lines of a data file held in memory, numbered from 1 for the messages that name them. A
// line ends at LF, CR LF or a lone CR, as a log's lines do; the last one needs no end. A UTF-8
// byte-order mark before the first line, which some Windows editors write, is not part of it.
class TTextLines {
 public:
  explicit TTextLines(std::string_view text) : rest_(text) {
    if (rest_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
      rest_.remove_prefix(kUtf8Bom.size());
    }
  }

  // Sets line to the next line, without its end; false when the text is used up.
  bool Next(std::string_view& line) {
    if (rest_.empty()) {
      return false;
    }
    const std::size_t end = rest_.find_first_of("\r\n");
    ++number_;
    if (end == std::string_view::npos) {
      line = rest_;
      rest_ = {};
      return true;
    }
    line = rest_.substr(0, end);
    const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
    return true;
  }

  // The number of the line Next gave last.
  std::size_t Number() const { return number_; }

 private:
  static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  std::string_view rest_;
  std::size_t number_ = 0;
};

}  // namespace logwer
