// The shape of a call sign, so that a QSO line's call field holding no call is a finding.
#pragma once

#include <string_view>

namespace logwer {

// Whether a QSO line's call field can be a call sign at all: 3 to 20 letters, digits and '/',
// at least one letter and one digit, no '/' at either end (SP9XYZ, 4U1ITU, DL/SP9XYZ/P). Letter
// case does not matter. A busted but well-formed call passes: the cross-check judges those.
bool IsCallSign(std::string_view text);

}  // namespace logwer
