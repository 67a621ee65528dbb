// Cabrillo 2's one CATEGORY: tag read as the CATEGORY-... tags of Cabrillo 3 that the results use.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace logwer {

// The Cabrillo 3 tags and values a Cabrillo 2 CATEGORY value says, word by word, each word by
// what it is wherever it stands (Cabrillo 2 writes operator, band, power and mode in that order,
// but not every logger does): "SINGLE-OP ALL LOW" is CATEGORY-OPERATOR SINGLE-OP, CATEGORY-BAND
// ALL and CATEGORY-POWER LOW; SINGLE-OP-ASSISTED adds CATEGORY-ASSISTED ASSISTED, MULTI-ONE is
// CATEGORY-OPERATOR MULTI-OP and CATEGORY-TRANSMITTER ONE (MULTI-TWO TWO, MULTI-MULTI and
// MULTI-UNLIMITED UNLIMITED, MULTI-LIMITED LIMITED), SINGLE-OP-PORTABLE and ROVER say
// CATEGORY-STATION, SCHOOL-CLUB CATEGORY-STATION SCHOOL. A word of none of these kinds says
// nothing. Letter case is ignored; the values are upper-case.
std::vector<std::pair<std::string, std::string>> Cabrillo3Categories(std::string_view value);

}  // namespace logwer
