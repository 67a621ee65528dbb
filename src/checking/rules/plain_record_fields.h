// The fields of a plain contact record found all at once, from the marks of its blanks, and kept
// for the records laid out alike: nearly every record of a log is plain and shares its layout with
// many others, and the field cursor then need not walk it step by step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace logwer {

// What the field cursor shows of the first fields of a record: PeekField after k skips for k from
// 0 to kPeeked - 1, and PeekLastField after kPeeked - 1 skips, each as the place of its first byte
// and of its end in the line (an empty field as 0 and 0).
struct TFieldPlaces {
  static constexpr std::size_t kPeeked = 10;

  std::string_view Peek(const char* line, std::size_t skips) const {
    return {line + PeekBegin[skips], static_cast<std::size_t>(PeekEnd[skips] - PeekBegin[skips])};
  }
  std::string_view PeekLast(const char* line) const {
    return {line + LastBegin, static_cast<std::size_t>(LastEnd - LastBegin)};
  }

  std::array<std::uint8_t, kPeeked> PeekBegin{};
  std::array<std::uint8_t, kPeeked> PeekEnd{};
  std::uint8_t LastBegin = 0;
  std::uint8_t LastEnd = 0;
};

// A record is plain when it is at most kLongest bytes long and no byte after its first four is
// below 32: the blank is then the only byte that trimming drops, and the fields are the runs of
// other bytes. Records with the same blanks at the same places have their fields at the same
// places, so the places found for one are kept for the next: the records of a log come in a few
// layouts (one for each mode, say), and a record laid out as one before is not taken apart again.
// Belongs to one thread.
class TPlainRecordPlaces {
 public:
  static constexpr std::size_t kLongest = 127;

  // The places of line's fields; nullptr when line is no plain record, and only the cursor may
  // walk it. Valid until the next call.
  const TFieldPlaces* Find(std::string_view line);

 private:
  // The places of the fields of a layout: the bytes of fields (neither blank nor among the first
  // four) marked one bit each, bit i of word i / 64 for byte i.
  static TFieldPlaces PlacesOf(const std::uint64_t (&kept)[2]);

  struct TLayout {
    std::uint64_t Kept[2] = {0, 0};
    TFieldPlaces Places;  // a line without fields has them all empty, as the first layout says
  };
  static constexpr std::size_t kLayouts = 32;
  std::array<TLayout, kLayouts> layouts_{};
};

}  // namespace logwer
