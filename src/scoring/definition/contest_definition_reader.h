// A contest definition file read into its rules, taken whole or refused with file, line and reason.
#pragma once

#include <string>
#include <string_view>

#include "scoring/definition/contest_definition.h"

namespace logwer {

// Reads a contest definition, a TOML file (contests/README.md describes its keys). A definition
// is taken whole or refused whole: any fault, from a TOML syntax error to an unknown key, a value
// of the wrong type, a pattern that does not compile or a layout that names a field nobody
// defined, raises ESourceError with the file, the line and what is wrong. A file that cannot be
// read raises EInOutError; one above kMaxDefinitionSize is refused, so that a wrong path (a
// device, a huge log) is never read without end.
inline constexpr std::size_t kMaxDefinitionSize = 1024 * 1024;
TContestDefinition ReadContestDefinition(const std::string& path);

// The same from the file's text; fileName is what the messages name.
TContestDefinition ParseContestDefinition(std::string_view text, const std::string& fileName);

}  // namespace logwer
