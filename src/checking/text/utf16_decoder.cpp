// The UTF-16 decoding, in place over the buffer it reads.
#include "checking/text/utf16_decoder.h"

#include "checking/text/cp1250.h"

namespace logwer {

std::size_t TUtf16Decoder::DecodeInPlace(char* data, std::size_t size) {
  // Every code unit takes two bytes in and gives at most one byte out, so the output never
  // overtakes the input it is written over.
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < size) {
    if (!hasOddByte_) {
      oddByte_ = static_cast<unsigned char>(data[in++]);
      hasOddByte_ = true;
      continue;
    }
    const auto second = static_cast<unsigned char>(data[in++]);
    hasOddByte_ = false;
    const char16_t unit = bigEndian_ ? static_cast<char16_t>(oddByte_ << 8 | second)
                                     : static_cast<char16_t>(second << 8 | oddByte_);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (low && afterHighSurrogate_) {
      // The second half of a pair whose '?' was written for its first half.
      afterHighSurrogate_ = false;
      continue;
    }
    afterHighSurrogate_ = high;
    data[out++] = high || low ? '?' : cp1250::FromUnicode(unit);
  }
  return out;
}

std::size_t TUtf16Decoder::Finish(char* out) {
  if (!hasOddByte_) {
    return 0;
  }
  hasOddByte_ = false;
  *out = '?';
  return 1;
}

}  // namespace logwer
