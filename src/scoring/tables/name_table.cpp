// The name table's shards, each under its own lock, and the small cache a thread keeps in front.
#include "scoring/tables/name_table.h"

#include <algorithm>
#include <cstring>

#include "checking/text/byte_text.h"

namespace logwer {

// FNV-1a's prime on words, then mixed.
std::uint64_t TextHash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL ^ text.size();
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    hash = (hash ^ word) * 0x100000001b3ULL;
  }
  // The last bytes with loads of fixed size, which the compiler makes single instructions; two
  // that overlap cover 4 to 7 bytes, and the size is in the hash already.
  const std::size_t rest = text.size() - at;
  const char* tailBytes = text.data() + at;
  std::uint64_t tail = 0;
  if (rest >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, tailBytes, sizeof first);
    std::memcpy(&last, tailBytes + rest - 4, sizeof last);
    tail = static_cast<std::uint64_t>(first) << 32 | last;
  } else if (rest > 0) {
    tail = static_cast<std::uint64_t>(static_cast<unsigned char>(tailBytes[0])) << 16 |
           static_cast<std::uint64_t>(static_cast<unsigned char>(tailBytes[rest / 2])) << 8 |
           static_cast<unsigned char>(tailBytes[rest - 1]);
  }
  hash = (hash ^ tail) * 0x100000001b3ULL;
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9ULL;
  return hash ^ (hash >> 32);
}

// One shard: its texts in blocks that never move (so a view of a text stays valid), and an open
// hash table of their indexes.
struct TNameTable::TShard {
  static constexpr std::size_t kBlockSize = 64 * 1024;

  mutable std::mutex Mutex;
  std::vector<std::unique_ptr<char[]>> Blocks;
  std::size_t BlockUsed = 0;
  std::vector<std::string_view> Texts;
  std::vector<std::uint32_t> Slots = std::vector<std::uint32_t>(64);  // index + 1; 0 is empty
  std::vector<std::uint32_t> SlotHashes = std::vector<std::uint32_t>(64);

  std::string_view Store(std::string_view text) {
    if (text.empty()) {
      return {};
    }
    if (text.size() > kBlockSize) {
      // A block of its own, put first so that the last block stays the one being filled.
      Blocks.insert(Blocks.begin(), std::make_unique_for_overwrite<char[]>(text.size()));
      std::memcpy(Blocks.front().get(), text.data(), text.size());
      return std::string_view(Blocks.front().get(), text.size());
    }
    if (Blocks.empty() || BlockUsed + text.size() > kBlockSize) {
      Blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
      BlockUsed = 0;
    }
    char* at = Blocks.back().get() + BlockUsed;
    std::memcpy(at, text.data(), text.size());
    BlockUsed += text.size();
    return std::string_view(at, text.size());
  }

  void Grow() {
    std::vector<std::uint32_t> slots(Slots.size() * 2);
    std::vector<std::uint32_t> hashes(Slots.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
      if (Slots[i] == 0) {
        continue;
      }
      std::size_t at = SlotHashes[i] & mask;
      while (slots[at] != 0) {
        at = (at + 1) & mask;
      }
      slots[at] = Slots[i];
      hashes[at] = SlotHashes[i];
    }
    Slots.swap(slots);
    SlotHashes.swap(hashes);
  }

  // The index of text in this shard, added when new.
  std::uint32_t Find(std::string_view text, std::uint32_t hash) {
    if ((Texts.size() + 1) * 4 > Slots.size() * 3) {
      Grow();
    }
    const std::size_t mask = Slots.size() - 1;
    std::size_t at = hash & mask;
    while (Slots[at] != 0) {
      if (SlotHashes[at] == hash && Texts[Slots[at] - 1] == text) {
        return Slots[at] - 1;
      }
      at = (at + 1) & mask;
    }
    Texts.push_back(Store(text));
    Slots[at] = static_cast<std::uint32_t>(Texts.size());
    SlotHashes[at] = hash;
    return static_cast<std::uint32_t>(Texts.size() - 1);
  }
};

TNameTable::TNameTable() {
  for (auto& shard : shards_) {
    shard = std::make_unique<TShard>();
  }
}

TNameTable::~TNameTable() = default;

// An id is the text's index in its shard, then the shard's number, plus one to keep 0 free.
TNameId TNameTable::Intern(std::string_view text) {
  const std::uint64_t hash = TextHash(text);
  const std::size_t shardIndex = hash >> (64 - kShardBits);
  TShard& shard = *shards_[shardIndex];
  const std::lock_guard lock(shard.Mutex);
  const std::uint32_t index = shard.Find(text, static_cast<std::uint32_t>(hash));
  return ((index << kShardBits) | static_cast<TNameId>(shardIndex)) + 1;
}

std::string_view TNameTable::Text(TNameId id) const {
  const TNameId value = id - 1;
  const TShard& shard = *shards_[value & (kShardCount - 1)];
  const std::lock_guard lock(shard.Mutex);
  return shard.Texts[value >> kShardBits];
}

std::size_t TNameTable::Size() const {
  std::size_t size = 0;
  for (const auto& shard : shards_) {
    const std::lock_guard lock(shard->Mutex);
    size += shard->Texts.size();
  }
  return size;
}

TNameId TNameTable::IdBound() const {
  TNameId bound = 1;
  for (std::size_t shard = 0; shard < kShardCount; ++shard) {
    const std::lock_guard lock(shards_[shard]->Mutex);
    const std::size_t size = shards_[shard]->Texts.size();
    if (size != 0) {
      const auto last = static_cast<TNameId>(((size - 1) << kShardBits) | shard) + 1;
      bound = std::max(bound, last + 1);
    }
  }
  return bound;
}

std::vector<std::string_view> TNameTable::TextsById() const {
  std::vector<std::string_view> texts(IdBound());
  for (std::size_t shard = 0; shard < kShardCount; ++shard) {
    const std::lock_guard lock(shards_[shard]->Mutex);
    const std::vector<std::string_view>& shardTexts = shards_[shard]->Texts;
    for (std::size_t index = 0; index < shardTexts.size(); ++index) {
      const TNameId id = static_cast<TNameId>((index << kShardBits) | shard) + 1;
      if (id < texts.size()) {
        texts[id] = shardTexts[index];
      }
    }
  }
  return texts;
}

TNameId TNameCache::Intern(std::string_view text) {
  if (text.empty() || text.size() > kLongest) {
    return table_.Intern(text);
  }
  TSlot& slot = slots_[TextHash(text) & (kSlots - 1)];
  if (slot.Id != kNoName && SameBytes({slot.Bytes.data(), slot.Size}, text)) {
    return slot.Id;
  }
  slot.Id = table_.Intern(text);
  slot.Size = static_cast<std::uint8_t>(text.size());
  std::memcpy(slot.Bytes.data(), text.data(), text.size());
  return slot.Id;
}

}  // namespace logwer
