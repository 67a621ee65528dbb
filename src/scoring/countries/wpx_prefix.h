// A call's prefix as CQ WPX counts it, for contests whose multipliers are prefixes.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// The prefix of a call as CQ WPX counts prefixes: the call's letters and digits up to and
// including its last digit (SP9 of SP9XYZ, HG19 of HG19XYZ, 4X4 of 4X4ABC). A station signing
// from elsewhere takes the prefix of where it signs (KH9 of N8BJQ/KH9, K4 of K1ABC/4), a place
// without a digit gets a 0 (PA0 of PA/N8BJQ), and so does a call without any (XE0 of XEFTJW).
// Parts that say how a station works (/P, /M, /QRP, /MM) count for nothing. Empty for a call it
// cannot read (an empty part, too many places).
std::string WpxPrefix(std::string_view call);

}  // namespace logwer
