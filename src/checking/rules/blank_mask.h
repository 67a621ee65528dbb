// The field cursor needs to know of nearly every byte of a record whether it is a blank. Marking
// the blanks of 64 bytes at once, one bit per byte, turns its search for the next blank, or for
// the end of a run of blanks, into a count of trailing zeros.
#pragma once

#include <cstddef>
#include <cstdint>

namespace logwer {

// Bit i is set when the i-th of the 64 bytes from `bytes` on is a blank (32).
std::uint64_t BlankMask(const char* bytes);

// The same for the 64 bytes of text from `from` on, except that those from `end` on count as no
// blanks: they may lie past the text, and are not read. from < end.
std::uint64_t BlankMaskUpTo(const char* text, std::size_t from, std::size_t end);

}  // namespace logwer
