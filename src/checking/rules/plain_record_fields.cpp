// A plain record's fields from the marks of its bytes, sixteen at a time: its blanks, and the
// bytes below 32 that make it no plain record; and the places of each layout, found once.
#include "checking/rules/plain_record_fields.h"

#include <bit>
#include <cstring>

#include "checking/text/byte_masks.h"

namespace logwer {

namespace {

// The first four bytes ("QSO:") belong to no field.
constexpr std::uint64_t kHead = 0xF;
constexpr unsigned char kBlank = ' ';
constexpr unsigned char kHighestControl = 31;

// The marks of a line of at most 128 bytes: its blanks, bit i of word i / 64 for byte i, and
// whether any byte after the head is below 32.
struct TLineMarks {
  std::uint64_t Blanks[2] = {0, 0};
  bool Controls = false;
};

TLineMarks MarksOf(const char* line, std::size_t size) {
  TLineMarks marks;
  if (size < 16) {
    // Too short for one block: its bytes, then NULs, whose marks are dropped.
    char padded[16] = {};
    std::memcpy(padded, line, size);
    const TSixteenBytes bytes(padded);
    const unsigned inLine = (1u << size) - 1;
    marks.Blanks[0] = bytes.Equal(kBlank) & inLine;
    marks.Controls = (bytes.AtMost(kHighestControl) & inLine & ~kHead) != 0;
    return marks;
  }
  // Whole blocks, then the line's last sixteen bytes moved down to where the blocks stopped. The
  // loop is unrolled, so that each block's place in the marks is known beforehand.
  unsigned controls = 0;
  const std::size_t whole = size / 16;
#pragma GCC unroll 8
  for (std::size_t block = 0; block < 8; ++block) {
    if (block < whole) {
      const TSixteenBytes bytes(line + 16 * block);
      marks.Blanks[block / 4] |= std::uint64_t{bytes.Equal(kBlank)} << (16 * (block % 4));
      controls |= bytes.AtMost(kHighestControl) & (block == 0 ? ~unsigned{kHead} : ~0u);
    }
  }
  if (const std::size_t rest = size % 16; rest != 0) {
    const unsigned shift = static_cast<unsigned>(16 - rest);
    const TSixteenBytes bytes(line + size - 16);
    marks.Blanks[whole / 4] |= std::uint64_t{bytes.Equal(kBlank) >> shift} << (16 * (whole % 4));
    controls |= bytes.AtMost(kHighestControl) >> shift;
  }
  marks.Controls = controls != 0;
  return marks;
}

}  // namespace

const TFieldPlaces* TPlainRecordPlaces::Find(std::string_view line) {
  const std::size_t size = line.size();
  if (size > kLongest) {
    return nullptr;
  }
  const TLineMarks marks = MarksOf(line.data(), size);
  if (marks.Controls) {
    return nullptr;
  }
  const std::uint64_t inLine0 = size >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
  const std::uint64_t inLine1 = size > 64 ? (std::uint64_t{1} << (size - 64)) - 1 : 0;
  const std::uint64_t kept[2] = {~marks.Blanks[0] & inLine0 & ~kHead, ~marks.Blanks[1] & inLine1};
  TLayout& layout = layouts_[((kept[0] ^ kept[1] * 0x9E3779B97F4A7C15u) * 0xBF58476D1CE4E5B9u) >>
                             (64 - std::countr_zero(kLayouts))];
  if (layout.Kept[0] != kept[0] || layout.Kept[1] != kept[1]) {
    layout.Kept[0] = kept[0];
    layout.Kept[1] = kept[1];
    layout.Places = PlacesOf(kept);
  }
  return &layout.Places;
}

TFieldPlaces TPlainRecordPlaces::PlacesOf(const std::uint64_t (&kept)[2]) {
  // A field begins where a kept byte follows another, and ends where another follows a kept one;
  // the line is shorter than 128 bytes, so its last field ends within the two words. The edges of
  // the first fields, and the beginning of one more, tell what the cursor shows.
  const std::uint64_t edgeWords[2] = {kept[0] ^ (kept[0] << 1),
                                      kept[1] ^ (kept[1] << 1 | kept[0] >> 63)};
  std::uint8_t edges[2 * TFieldPlaces::kPeeked + 1];
  std::size_t taken = 0;
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::uint64_t e = edgeWords[w]; e != 0 && taken < std::size(edges); e &= e - 1) {
      edges[taken++] =
          static_cast<std::uint8_t>(64 * w + static_cast<unsigned>(std::countr_zero(e)));
    }
  }
  // The cursor stops at the last field: a field is peeked only when another follows it.
  const std::size_t fields = (taken + 1) / 2;
  TFieldPlaces places;
  for (std::size_t k = 0; k < TFieldPlaces::kPeeked && k + 1 < fields; ++k) {
    places.PeekBegin[k] = edges[2 * k];
    places.PeekEnd[k] = edges[2 * k + 1];
  }
  if (fields != 0) {
    const std::size_t last =
        fields - 1 < TFieldPlaces::kPeeked - 1 ? fields - 1 : TFieldPlaces::kPeeked - 1;
    places.LastBegin = edges[2 * last];
    places.LastEnd = edges[2 * last + 1];
  }
  return places;
}

}  // namespace logwer
