// One field of results.csv, quoted as it needs and never a formula.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// One field of results.csv. A field holding a comma, a quote or a line end is quoted as RFC 4180
// says (a quote inside doubled). A field that begins with =, +, -, @, a tab or a CR would be read
// by a spreadsheet as a formula, and the names of files and the categories of logs come from
// the stations: such a field is quoted with a ' before it, as the usual guidance against CSV
// injection says, so that a spreadsheet shows it as text and runs nothing.
std::string CsvField(std::string_view text);

}  // namespace logwer
