// UTF-16 logs read as Windows-1250, so that the rules see such a log as the others.
#pragma once

#include <cstddef>

namespace logwer {

// Turns UTF-16 text, fed in pieces of any size, into Windows-1250 bytes: a character the code
// page lacks becomes '?', and so does a surrogate pair (no character beyond U+FFFF is in it), a
// lone surrogate and an odd byte left at the end.
class TUtf16Decoder {
 public:
  explicit TUtf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  // Decodes the UTF-16 bytes data[0..size) and writes the result over them from data[0] on; returns
  // how many bytes it wrote (never more than size). A code unit split at the end of the piece is
  // finished by the next one.
  std::size_t DecodeInPlace(char* data, std::size_t size);
  // At the end of the text: writes '?' to out for an unfinished code unit and returns 1, or 0.
  std::size_t Finish(char* out);

 private:
  bool bigEndian_;
  bool hasOddByte_ = false;
  unsigned char oddByte_ = 0;
  bool afterHighSurrogate_ = false;
};

}  // namespace logwer
