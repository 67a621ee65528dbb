// How a value of an exchange field is told apart from another: the one text that all its equal
// forms share (001 and 1 of a serial, k and K of a province, KW and 1000 of a power). The log
// reader keys a value by it, and a definition's conditions name values by it, so that a condition
// holds for exactly the values the cross-check takes as the same.
#pragma once

#include <string>
#include <string_view>

#include "scoring/definition/contest_definition.h"

namespace logwer {

// Whether a plain field takes the value (its pattern and its list of values, letter case
// ignored).
bool FieldTakes(const TExchangeField& field, std::string_view value);

// The text a value that the field takes compares as: for a field compared as a number its number
// without leading zeros (at most 4294967294: beyond it all are alike); upper-cased when letter
// case is ignored; then the first value of its group of equivalents, when it has one. Empty for a
// field never compared.
std::string ComparedText(const TExchangeField& field, std::string_view value);

// The first value of the group of equivalents that holds compared (a ComparedText without its
// equivalents), or compared itself.
std::string_view Canonical(const TExchangeField& field, std::string_view compared);

}  // namespace logwer
