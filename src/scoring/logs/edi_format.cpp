// Reading the lines of an EDI (REG1TEST) log.
#include "scoring/logs/edi_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "checking/text/ascii_text.h"
#include "scoring/definition/utc_minute.h"
#include "scoring/logs/band_of_megahertz.h"
#include "scoring/logs/record_text.h"

namespace logwer {

namespace {

// Of the (at most 64) bytes from bytes on, count of them read: bit i of Semicolons set when byte i
// is a semicolon, of Blanks when it is one trimming drops. A shorter line is copied first into
// 64 bytes of zeros, so that the bytes are compared sixteen at a time without a byte past its end
// read; the masks are cut at count.
struct TRecordBits {
  std::uint64_t Semicolons = 0;
  std::uint64_t Blanks = 0;
};

#if defined(__SSE2__)

TRecordBits RecordBits(const char* bytes, std::size_t count) {
  alignas(16) char padded[64];
  const char* from = bytes;
  if (count < 64) {
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, bytes, count);
    from = padded;
  }
  const __m128i semicolon = _mm_set1_epi8(';');
  const __m128i blank = _mm_set1_epi8(' ');
  TRecordBits bits;
  for (std::size_t at = 0; at < 64; at += 16) {
    const __m128i vector = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    const auto semicolons =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(vector, semicolon)));
    // At most a blank: the unsigned minimum with a blank is the byte itself.
    const auto blanks = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(vector, blank), vector)));
    bits.Semicolons |= std::uint64_t{semicolons} << at;
    bits.Blanks |= std::uint64_t{blanks} << at;
  }
  if (count < 64) {
    const std::uint64_t within = (std::uint64_t{1} << count) - 1;
    bits.Semicolons &= within;
    bits.Blanks &= within;
  }
  return bits;
}

#else

// One bit for each byte of a word whose bytes are 0xFF or 0, bit i for the i-th byte in memory.
std::uint64_t ByteBits(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) {
    word = __builtin_bswap64(word);
  }
  return ((word & 0x8080808080808080ULL) * 0x0002040810204081ULL) >> 56;
}

// Sixteen bytes compared at once (GCC and Clang turn this into the machine's vector instructions).
using TByteVector = unsigned char __attribute__((vector_size(16)));

TRecordBits RecordBits(const char* bytes, std::size_t count) {
  char padded[64];
  const char* from = bytes;
  if (count < 64) {
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, bytes, count);
    from = padded;
  }
  TRecordBits bits;
  for (std::size_t at = 0; at < 64; at += 16) {
    TByteVector vector;
    std::memcpy(&vector, from + at, sizeof vector);
    const auto semicolons = vector == ';';
    const auto blanks = vector <= ' ';
    std::uint64_t words[2];
    std::memcpy(words, &semicolons, sizeof words);
    bits.Semicolons |= (ByteBits(words[0]) | ByteBits(words[1]) << 8) << at;
    std::memcpy(words, &blanks, sizeof words);
    bits.Blanks |= (ByteBits(words[0]) | ByteBits(words[1]) << 8) << at;
  }
  if (count < 64) {
    const std::uint64_t within = (std::uint64_t{1} << count) - 1;
    bits.Semicolons &= within;
    bits.Blanks &= within;
  }
  return bits;
}

#endif

// The words of a section, split at blanks, hyphens, slashes and the like, upper-cased.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    const char upper = AsciiUpper(c);
    if (IsAsciiUpperLetter(upper) || IsDecimalDigit(upper)) {
      word += upper;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) {
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

bool OpensEdiLog(std::string_view line) {
  line = TrimmedText(line);
  return line.size() >= 10 && SameIgnoringCase(line.substr(0, 10), "[REG1TEST;");
}

std::optional<TEdiSection> EdiSectionOf(std::string_view line) {
  line = TrimmedText(line);
  if (line.size() < 3 || line.front() != '[' || line.back() != ']') {
    return std::nullopt;
  }
  const std::string_view inside = line.substr(1, line.size() - 2);
  const std::size_t semicolon = inside.find(';');
  TEdiSection section;
  section.Name = TrimmedText(inside.substr(0, semicolon));
  section.Argument = semicolon == std::string_view::npos
                         ? std::string_view()
                         : TrimmedText(inside.substr(semicolon + 1));
  if (section.Name.empty() || !std::all_of(section.Name.begin(), section.Name.end(), [](char c) {
        return IsAsciiUpperLetter(AsciiUpper(c)) || IsDecimalDigit(c);
      })) {
    return std::nullopt;
  }
  return section;
}

std::optional<TEdiHeaderLine> EdiHeaderLineOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view key = TrimmedText(line.substr(0, equals));
  if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) {
        return IsAsciiUpperLetter(AsciiUpper(c)) || IsDecimalDigit(c);
      })) {
    return std::nullopt;
  }
  return TEdiHeaderLine{key, TrimmedText(line.substr(equals + 1))};
}

bool SplitEdiRecord(std::string_view line, TEdiRecord& columns) {
  std::size_t count = 0;  // the columns ended so far
  std::size_t start = 0;
  bool blanks = false;  // whether a byte of the line is one trimming drops
  for (std::size_t block = 0; block < line.size(); block += 64) {
    const TRecordBits bits = RecordBits(line.data() + block, line.size() - block);
    blanks = blanks || bits.Blanks != 0;
    for (std::uint64_t semicolons = bits.Semicolons; semicolons != 0;
         semicolons &= semicolons - 1) {
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(semicolons));
      if (count == kEdiRecordColumns) {
        return false;  // a semicolon after the last column
      }
      columns[count++] = std::string_view(line.data() + start, end - start);
      start = end + 1;
    }
  }
  // The last column runs to the line's end; one empty column may follow the last.
  const std::string_view last = line.substr(start);
  if (count < kEdiRecordColumns) {
    columns[count++] = last;
  } else if (!(blanks ? TrimmedText(last) : last).empty()) {
    return false;
  }
  if (blanks) {
    for (std::size_t c = 0; c < count; ++c) {
      columns[c] = TrimmedText(columns[c]);
    }
  }
  if (count <= static_cast<std::size_t>(TEdiRecordColumn::kReceivedLocator)) {
    return false;
  }
  for (std::size_t c = count; c < kEdiRecordColumns; ++c) {
    columns[c] = {};
  }
  return true;
}

std::optional<std::int64_t> EdiMidnight(std::string_view date) {
  if (date.size() != 6 || DigitsValue(date) < 0) {
    return std::nullopt;
  }
  const int yy = DigitsValue(date.substr(0, 2));
  return UtcMinute(yy < 70 ? 2000 + yy : 1900 + yy, DigitsValue(date.substr(2, 2)),
                   DigitsValue(date.substr(4, 2)), 0, 0);
}

int EdiMinuteOfDay(std::string_view time) {
  if (time.size() != 4 || DigitsValue(time) < 0) {
    return -1;
  }
  const int hour = DigitsValue(time.substr(0, 2));
  const int minute = DigitsValue(time.substr(2, 2));
  if (hour > 23 || minute > 59) {
    return -1;
  }
  return hour * 60 + minute;
}

TEdiMode EdiModeOf(std::string_view code) {
  if (code.empty() || code == "0") {
    return {TEdiMode::kNoMode};
  }
  if (code.size() != 1 || !IsDecimalDigit(code[0])) {
    return {};
  }
  constexpr TMode kModes[] = {TMode::kPH, TMode::kPH, TMode::kCW, TMode::kPH, TMode::kCW,
                              TMode::kPH, TMode::kFM, TMode::kRY, TMode::kDG, TMode::kDG};
  return {static_cast<std::uint8_t>(kModes[code[0] - '0'])};
}

std::optional<TCabrilloBand> EdiBandOf(std::string_view band) {
  return BandOfMegahertzText(band);
}

std::string EdiSectionCategory(std::string_view section) {
  const std::vector<std::string> words = Words(section);
  const auto has = [&](std::initializer_list<std::string_view> wanted) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
      return std::find(wanted.begin(), wanted.end(), word) != wanted.end();
    });
  };
  const std::string joined = [&] {
    std::string all;
    for (const std::string& word : words) {
      all += word;
    }
    return all;
  }();
  if (has({"CHECK", "CHECKLOG", "CONTROL"})) {
    return "CHECKLOG";
  }
  if (has({"6H", "6HOURS", "6HRS"}) || joined.find("6HOUR") != std::string::npos) {
    return "6-HOURS";
  }
  if (has({"MULTI", "MULTIOP", "MO", "M", "MULTIOPERATOR"})) {
    return "MULTI-OP";
  }
  if (has({"SINGLE", "SINGLEOP", "SO", "S", "SINGLEOPERATOR"})) {
    return "SINGLE-OP";
  }
  return UpperCased(TrimmedText(section));
}

}  // namespace logwer
