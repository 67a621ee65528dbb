// MASTER.SCP's calls, which tell a rare station from a busted call.
#pragma once

#include <string>
#include <string_view>

#include "scoring/tables/string_key_map.h"

namespace logwer {

// The calls of MASTER.SCP (supercheckpartial.com): the stations active in contests, which tell a
// rare call from a busted one. The file holds one call a line; lines that begin with '#' are
// comments and blank lines mean nothing.
class TKnownCalls {
 public:
  // Raises EInOutError when the file cannot be read, ESourceError (with the file and line) when a
  // line is not a call sign of capital letters, digits and '/', or when the file holds no call.
  static TKnownCalls FromFile(const std::string& path);
  static TKnownCalls FromText(std::string_view text, const std::string& fileName = "MASTER.SCP");

  // Whether the upper-case call is listed exactly as it is written (SP9XYZ/P is not SP9XYZ).
  bool Contains(std::string_view call) const { return calls_.find(call) != calls_.end(); }

 private:
  TKnownCalls() = default;

  TStringSet calls_;
};

}  // namespace logwer
