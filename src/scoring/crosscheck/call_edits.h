// Calls one edit apart, and the search for them among the calls of a run, which the cross-check
// needs to tell a busted call from a contact not in the other's log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/tables/string_key_map.h"

// Calls one edit apart: what an operator makes of a call he copied wrong, a letter or digit
// changed, added or dropped, or two neighbours swapped (SP9XYZ for SP9XZY). The cross-check reads
// two contacts as one whose call was miscopied only when the calls are this close.
namespace logwer {

// Whether b is a with one character changed, added or dropped, or two neighbouring characters
// swapped. A call is never one edit from itself.
bool OneEditApart(std::string_view a, std::string_view b);

// Finds, among a fixed list of calls, those one edit from a given call. Each call is filed under
// itself and under every text it leaves with one character dropped: two calls one edit apart
// always share one of those, so a look-up reads a few short lists instead of the whole list.
class TCallNeighbours {
 public:
  explicit TCallNeighbours(const std::vector<std::string_view>& calls);

  // The indexes into the list of the calls one edit from call, in ascending order, into found.
  void Near(std::string_view call, std::vector<std::uint32_t>& found) const;

 private:
  std::vector<std::string_view> calls_;
  TStringMap<std::vector<std::uint32_t>> byKey_;
};

}  // namespace logwer
