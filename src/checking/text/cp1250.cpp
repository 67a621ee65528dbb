// Windows-1250 against Unicode: the code page's table, its letter case, and UTF-8 both ways.
#include "checking/text/cp1250.h"

#include <array>

namespace logwer::cp1250 {

namespace {

constexpr char32_t kUndefined = U'\uFFFD';

// The code points of the bytes 0x80 to 0xFF (the bytes below are ASCII); 0xFFFD stands for the
// five bytes the code page leaves undefined.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// The small letter of a capital one among the code points of the table, the code point itself
// otherwise. The pairs lie side by side in Latin-1 and in Latin Extended-A, capital first; where
// the extended block's pairs begin on an odd code point, the capital is the odd one.
constexpr char32_t SmallLetterOf(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
    return c + 0x20;
  }
  const bool capitalEven = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool capitalOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  return (capitalEven && c % 2 == 0) || (capitalOdd && c % 2 == 1) ? c + 1 : c;
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // Every code point of the table lies below U+10000.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The length of a UTF-8 sequence from its lead byte, and the range its second byte must lie in,
// which rules out overlong forms, surrogates and code points beyond U+10FFFF.
struct TLead {
  int length;  // 0 for a byte that cannot begin a sequence
  unsigned char secondLow;
  unsigned char secondHigh;
};

constexpr TLead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF)
    return {2, 0x80, 0xBF};
  if (byte == 0xE0)
    return {3, 0xA0, 0xBF};
  if (byte == 0xED)
    return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF)
    return {3, 0x80, 0xBF};
  if (byte == 0xF0)
    return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3)
    return {4, 0x80, 0xBF};
  if (byte == 0xF4)
    return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

char32_t ToUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

char FromUnicode(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<char>(codePoint);
  }
  if (codePoint != kUndefined) {
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
      if (kUpperHalf[i] == codePoint) {
        return static_cast<char>(0x80 + i);
      }
    }
  }
  return '?';
}

char FoldCase(char byte) {
  static const std::array<char, 256> kFolded = [] {
    std::array<char, 256> folded{};
    for (std::size_t b = 0; b < folded.size(); ++b) {
      const char32_t codePoint = ToUnicode(static_cast<unsigned char>(b));
      const char32_t small = SmallLetterOf(codePoint);
      // Every capital of the code page has its small letter in it too.
      folded[b] = small == codePoint ? static_cast<char>(b) : FromUnicode(small);
    }
    return folded;
  }();
  return kFolded[static_cast<unsigned char>(byte)];
}

std::string ToUtf8(std::string_view cp1250Text) {
  std::string out;
  out.reserve(cp1250Text.size());
  // The texts are nearly all ASCII, which is the same in both: copied a run at a time.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < cp1250Text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1250Text[i]);
    if (byte < 0x80) {
      continue;
    }
    out.append(cp1250Text.substr(runStart, i - runStart));
    AppendUtf8(ToUnicode(byte), out);
    runStart = i + 1;
  }
  out.append(cp1250Text.substr(runStart));
  return out;
}

std::string FromUtf8(std::string_view utf8Text) {
  std::string out;
  out.reserve(utf8Text.size());
  std::size_t i = 0;
  while (i < utf8Text.size()) {
    const auto lead = static_cast<unsigned char>(utf8Text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    const TLead form = LeadOf(lead);
    // The longest well-formed start of a sequence counts as one bad character when it breaks off.
    std::size_t taken = 1;
    char32_t codePoint = lead & (0x7F >> form.length);
    while (taken < static_cast<std::size_t>(form.length) && i + taken < utf8Text.size()) {
      const auto next = static_cast<unsigned char>(utf8Text[i + taken]);
      const bool fits =
          taken == 1 ? next >= form.secondLow && next <= form.secondHigh : (next & 0xC0) == 0x80;
      if (!fits) {
        break;
      }
      codePoint = (codePoint << 6) | (next & 0x3F);
      ++taken;
    }
    out += form.length != 0 && taken == static_cast<std::size_t>(form.length)
               ? FromUnicode(codePoint)
               : '?';
    i += taken;
  }
  return out;
}

}  // namespace logwer::cp1250
