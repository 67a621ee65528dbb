// A QSO line cut into its fields, fast, for the whole-log reader that splits millions of them.
#pragma once

#include <cstddef>
#include <string_view>

namespace logwer {

// Splits a QSO line's text into its fields: the runs of bytes between separators (a blank, a tab
// or any other byte up to 32). Logs pad their columns with runs of blanks, so the bytes are
// classed 64 at a time into a mask of bits, and the edges of the runs are found by counting
// zeros. Returns how many fields there are; only the first `most` are stored, so a count above
// `most` says the line has too many.
std::size_t SplitFields(std::string_view text, std::string_view* fields, std::size_t most);

}  // namespace logwer
