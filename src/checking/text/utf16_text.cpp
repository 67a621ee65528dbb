// UTF-16 and UTF-8 turned into each other, lone surrogates kept.
#include "checking/text/utf16_text.h"

#include "checking/text/utf8_text.h"

namespace logwer {

namespace {

constexpr bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The three bytes of a surrogate in UTF-8 (ED A0 80 to ED BF BF) begin text at.
bool SurrogateAt(std::string_view text, std::size_t at) {
  return text.size() - at >= 3 && static_cast<unsigned char>(text[at]) == 0xED &&
         static_cast<unsigned char>(text[at + 1]) >= 0xA0 &&
         (static_cast<unsigned char>(text[at + 2]) & 0xC0) == 0x80;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t code = utf16[i];
    if (IsHighSurrogate(code) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(utf8, code);
  }
  return utf8;
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8) {
  std::u16string utf16;
  utf16.reserve(utf8.size());
  bool afterHighSurrogate = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (utf8.size() - i < length) {
      return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        return std::nullopt;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF) {
      return std::nullopt;
    }
    // A low surrogate right after a high one would read back as the pair's one character.
    if (afterHighSurrogate && IsLowSurrogate(code)) {
      return std::nullopt;
    }
    afterHighSurrogate = IsHighSurrogate(code);
    if (code >= 0x10000) {
      code -= 0x10000;
      utf16 += static_cast<char16_t>(0xD800 + (code >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      utf16 += static_cast<char16_t>(code);
    }
    i += length;
  }
  return utf16;
}

std::string Utf8WithoutLoneSurrogates(std::string_view name) {
  std::string shown;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (SurrogateAt(name, i)) {
      shown += Utf8WithReplacements(name.substr(start, i - start));
      shown += "\xEF\xBF\xBD";
      i += 2;
      start = i + 1;
    }
  }
  return shown + Utf8WithReplacements(name.substr(start));
}

}  // namespace logwer
