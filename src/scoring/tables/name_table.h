// The run's texts kept once each under small ids, so that millions of contacts hold numbers, not
// strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace logwer {

// A hash of a short text, eight bytes at a time, for the tables of calls and values.
std::uint64_t TextHash(std::string_view text);

// An interned text: a call, or an exchange value compared as text. 0 stands for none.
using TNameId = std::uint32_t;
inline constexpr TNameId kNoName = 0;

// The texts of a run, each kept once and known by a small id, so that a contact holds four bytes
// for a call where its text would take sixteen or more, and two contacts with the same call
// compare as two numbers. One table serves the whole run and every thread that reads a log:
// Intern and Text may be called from any thread at any time.
//
// An id says nothing of its text's order, and which id a text gets depends on which thread asked
// first: order by Text() wherever an order must not change from run to run.
class TNameTable {
 public:
  TNameTable();
  TNameTable(const TNameTable&) = delete;
  TNameTable& operator=(const TNameTable&) = delete;
  ~TNameTable();

  // The id of text, which is added when it is new; never kNoName, not even for an empty text.
  TNameId Intern(std::string_view text);
  // The text of an id Intern returned; valid as long as the table.
  std::string_view Text(TNameId id) const;
  // How many texts the table holds.
  std::size_t Size() const;
  // One more than the largest id given so far, so that a table indexed by id needs no hashing:
  // ids are nearly dense, a little above Size() at most.
  TNameId IdBound() const;
  // Every text by its id, IdBound() of them; an id no text has gets an empty view.
  std::vector<std::string_view> TextsById() const;

 private:
  // Texts are spread over shards by their hash, each with its own lock, so that threads that
  // intern at the same time seldom wait for each other.
  static constexpr int kShardBits = 6;
  static constexpr std::size_t kShardCount = std::size_t{1} << kShardBits;
  struct TShard;

  std::array<std::unique_ptr<TShard>, kShardCount> shards_;
};

// A small cache of one thread's recent look-ups in front of a shared table: the texts that recur
// in every line (reports, provinces, zones, the calls of busy stations) are then found without
// taking a lock. Belongs to one thread.
class TNameCache {
 public:
  explicit TNameCache(TNameTable& table) : table_(table) {}
  TNameTable& Table() const { return table_; }
  TNameId Intern(std::string_view text);

 private:
  static constexpr std::size_t kSlots = 16384;
  static constexpr std::size_t kLongest = 15;  // longer texts go to the table every time
  struct TSlot {
    TNameId Id = kNoName;
    std::uint8_t Size = 0;
    std::array<char, kLongest> Bytes{};
  };

  TNameTable& table_;
  std::vector<TSlot> slots_ = std::vector<TSlot>(kSlots);
};

}  // namespace logwer
