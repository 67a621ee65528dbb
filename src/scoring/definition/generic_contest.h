// The generic definition built into logwer-score, for a run without --contest.
#pragma once

#include <string_view>

namespace logwer {

// The text of contests/generic.toml, built into the program: the definition logwer-score uses
// when no --contest is given, so that it runs without any file beside it.
std::string_view GenericContestText();
inline constexpr const char* kGenericContestName = "generic.toml";

}  // namespace logwer
