// The checks of a definition's text before the TOML reader sees it, and the text it gets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace logwer {

// What a contest definition's text must be before the TOML reader sees it, and the text it is
// given. A definition is a small text an organiser writes, but one handed on or downloaded may
// hold anything, and the TOML reader (toml++ 3.3) is not safe on all of it: it recurses once for
// each part of a dotted key (a key of 400,000 parts overflows the stack), and it reaches
// undefined behaviour when it asks whether a character beyond ASCII is a blank (Polish letters
// among them), which it may do even in a valid text. So the text is checked first, in one pass
// without recursion:
//   - it is UTF-8 (a byte-order mark at its start allowed);
//   - it holds no control character but tab, CR and LF, and no character beyond ASCII outside
//     quotes and comments (where TOML allows none either);
//   - no value stands deeper than kMaxDefinitionDepth: the parts of its table's name, of its key,
//     and every list and inline table around it counted.
// A fault raises ESourceError with the file and the line. The text returned means the same to
// TOML but is ASCII alone: each character beyond ASCII in quotes is written as an escape (\u0141
// for Ł), a text in single quotes in double ones, and in comments it is dropped for '?'. Its
// lines are the lines of the definition, so that the TOML reader's messages name them.
inline constexpr std::size_t kMaxDefinitionDepth = 64;
std::string CheckedDefinitionText(std::string_view text, const std::string& fileName);

}  // namespace logwer
