// The cross-check's work: the stations and their logs gathered, their clocks estimated, every line
// that reads as a contact matched one to one by band and time, busted calls sought one edit away,
// each line's own class decided, and what the logs cannot decide marked so.
#include "scoring/crosscheck/cross_check.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <tuple>

#include "checking/system/parallel_for.h"
#include "scoring/crosscheck/call_edits.h"
#include "scoring/crosscheck/clock_offsets.h"
#include "scoring/crosscheck/exchange_comparison.h"
#include "scoring/crosscheck/nearest_matching.h"

namespace logwer {

namespace {

constexpr std::uint32_t kNoStation = 0xFFFFFFFF;
constexpr std::uint32_t kNoRank = 0xFFFFFFFF;
// How many of a left-over's candidates step 2 keeps, the best first; one whose kept candidates are
// all taken when its turn comes is searched again.
constexpr std::size_t kKeptCandidates = 8;

// The logs of one call: after MarkSupersededLogs, one.
struct TStation {
  TNameId Call = kNoName;
  std::vector<std::uint32_t> Logs;
};

// How a contact left over from the matching could pair with another (step 2).
enum class TPairing : std::uint8_t {
  kTheyBustedMine,  // the other log holds my call one edit off: I am confirmed, they busted it
  kIBustedTheirs,   // I logged a call one edit from the station whose log holds me
};

struct TCandidate {
  TContactIndex Contact = kNoContact;
  TPairing Pairing = TPairing::kTheyBustedMine;
};

// The readings of a contested contact gathered so far.
struct TReadingSet {
  std::vector<TReading> Candidates;  // at most TCrossCheck::kKeptReadings
  std::uint32_t Total = 0;           // the candidates met, its partner aside
  bool MayLoseAll = false;
};

class TCrossChecker {
 public:
  TCrossChecker(const std::vector<TParsedLog>& logs, const TContestDefinition& definition,
                const TNameTable& names, const TKnownCalls* known, unsigned threads,
                TCrossCheck& result)
      : logs_(logs),
        definition_(definition),
        known_(known),
        threads_(std::max(1u, threads)),
        result_(result),
        comparison_(definition),
        tolerance_(definition.CrossCheck.Tolerance),
        sameMode_(definition.CrossCheck.SameMode) {
    Number(names);
    FormStations();
  }

  void Run() {
    IndexExactly();
    EstimateClocks();
    MatchExactly();
    PairLeftOvers();
    ClassContacts();
    if (definition_.CrossCheck.MiscopyLoses == TMiscopyLoses::kBoth) {
      LoseMiscopiedContacts();
    }
    if (definition_.Dupes.RepeatOfUncounted == TRepeatOfUncounted::kCounts) {
      JudgeRepeats();
    }
    FinishReadings();
  }

 private:
  // --- the contacts of the run -----------------------------------------------------------------

  void Number(const TNameTable& names) {
    result_.LogStart.assign(1, 0);
    for (const TParsedLog& log : logs_) {
      result_.LogStart.push_back(result_.LogStart.back() +
                                 static_cast<TContactIndex>(log.Contacts.Contacts.size()));
    }
    result_.ExtraStart.assign(1, result_.LogStart.back());
    for (const TParsedLog& log : logs_) {
      result_.ExtraStart.push_back(result_.ExtraStart.back() +
                                   static_cast<TContactIndex>(log.XContacts.Contacts.size()));
    }
    const TContactIndex total = result_.ExtraStart.back();
    qsoContacts_ = result_.LogStart.back();
    result_.Classes.assign(total, TContactClass::kNotInLog);
    result_.Partners.assign(total, kNoContact);
    result_.PartnerLines.assign(total, 0);
    result_.Marks.assign(total, 0);
    result_.ClockOffsets.assign(logs_.size(), 0);
    std::vector<std::uint32_t>& logOf = result_.LogOfContact;
    logOf.resize(total);
    for (std::uint32_t log = 0; log < logs_.size(); ++log) {
      std::fill(logOf.begin() + result_.LogStart[log], logOf.begin() + result_.LogStart[log + 1],
                log);
      std::fill(logOf.begin() + result_.ExtraStart[log],
                logOf.begin() + result_.ExtraStart[log + 1], log);
    }
    text_ = names.TextsById();
    // Ties between lines are broken by their logs' file names.
    std::vector<std::uint32_t> byName(logs_.size());
    for (std::uint32_t log = 0; log < logs_.size(); ++log) {
      byName[log] = log;
    }
    std::sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
      return logs_[a].FileName < logs_[b].FileName;
    });
    fileRank_.resize(logs_.size());
    for (std::uint32_t rank = 0; rank < byName.size(); ++rank) {
      fileRank_[byName[rank]] = rank;
    }
  }

  const TContact& ContactAt(TContactIndex contact) const {
    const std::uint32_t log = result_.LogOfContact[contact];
    return contact < qsoContacts_
               ? logs_[log].Contacts.Contacts[contact - result_.LogStart[log]]
               : logs_[log].XContacts.Contacts[contact - result_.ExtraStart[log]];
  }
  std::size_t Within(TContactIndex contact) const { return result_.Within(contact); }
  const TContactList& ListOf(TContactIndex contact) const { return result_.ListOf(logs_, contact); }
  std::uint32_t StationOf(TContactIndex contact) const {
    return stationOfLog_[result_.LogOfContact[contact]];
  }
  TNameId OwnCall(TContactIndex contact) const {
    const std::uint32_t station = StationOf(contact);
    return station == kNoStation ? kNoName : stations_[station].Call;
  }
  std::uint8_t ModeKey(const TContact& contact) const { return sameMode_ ? contact.Mode : 0; }
  std::uint32_t StationCalled(TNameId call) const {
    return call < stationOfCall_.size() ? stationOfCall_[call] : kNoStation;
  }
  std::uint32_t FileRankOf(TContactIndex contact) const {
    return fileRank_[result_.LogOfContact[contact]];
  }
  // The minute of a contact with its log's clock offset taken off.
  std::uint32_t Minute(TContactIndex contact) const {
    const std::uint32_t station = StationOf(contact);
    const std::int64_t offset = station == kNoStation ? 0 : stationOffsets_[station];
    return static_cast<std::uint32_t>(std::int64_t{ContactAt(contact).Minute} - offset);
  }

  // A QSO line its log counts, as far as the log alone tells.
  bool Valid(TContactIndex contact) const {
    return !result_.IsExtra(contact) && ContactAt(contact).State == TContactState::kValid;
  }
  // A QSO line whose own class the matching decides: a valid one, or one refused only for its
  // worked call, which a link makes a busted call. They take their candidates before the others.
  bool Judged(TContactIndex contact) const {
    if (result_.IsExtra(contact)) {
      return false;
    }
    const TContactState state = ContactAt(contact).State;
    return state == TContactState::kValid || state == TContactState::kBadWorkedCall;
  }
  std::uint8_t Rank(TContactIndex contact) const { return Judged(contact) ? 0 : 1; }

  // Whether a line can be read as a contact of the station's log: a band, a time, a worked call
  // other than the log's own, and a mode where the mode must agree.
  bool Readable(TContactIndex contact) const {
    if (StationOf(contact) == kNoStation) {
      return false;
    }
    const TContact& c = ContactAt(contact);
    return c.Band != kNoBand && c.Minute != 0 && c.WorkedCall != kNoName &&
           c.WorkedCall != OwnCall(contact) && (!sameMode_ || c.Mode != kNoMode);
  }

  // The stations, numbered in the order of their calls' texts, so that a station's number is
  // its rank wherever calls are compared. A superseded log is no station's.
  void FormStations() {
    std::vector<std::uint32_t> order;
    for (std::uint32_t log = 0; log < logs_.size(); ++log) {
      if (logs_[log].Rejection == TRejection::kNone && logs_[log].CallId != kNoName &&
          logs_[log].SupersededBy == TParsedLog::kNotSuperseded) {
        order.push_back(log);
      }
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return std::tie(text_[logs_[a].CallId], fileRank_[a]) <
             std::tie(text_[logs_[b].CallId], fileRank_[b]);
    });
    stationOfLog_.assign(logs_.size(), kNoStation);
    stationOfCall_.assign(text_.size(), kNoStation);
    for (const std::uint32_t log : order) {
      const TNameId call = logs_[log].CallId;
      if (stations_.empty() || stations_.back().Call != call) {
        stations_.push_back({call, {}});
        stationOfCall_[call] = static_cast<std::uint32_t>(stations_.size() - 1);
      }
      stations_.back().Logs.push_back(log);
      stationOfLog_[log] = static_cast<std::uint32_t>(stations_.size() - 1);
    }
    stationOffsets_.assign(stations_.size(), 0);
  }

  // Calls every line of a station's logs, QSO lines and X-QSO lines.
  template <typename TVisit>
  void ForEachContact(const TStation& station, TVisit visit) const {
    for (const std::uint32_t log : station.Logs) {
      for (TContactIndex contact = result_.LogStart[log]; contact < result_.LogStart[log + 1];
           ++contact) {
        visit(contact);
      }
      for (TContactIndex contact = result_.ExtraStart[log]; contact < result_.ExtraStart[log + 1];
           ++contact) {
        visit(contact);
      }
    }
  }

  void Mark(TContactIndex contact, std::uint8_t mark) { result_.Marks[contact] |= mark; }

  // Two lines of one minute and one station told apart by what they say rather than where they
  // stand: their exchanges slot by slot, a number by its value, a text by its text.
  bool ExchangeBefore(TContactIndex a, TContactIndex b) const {
    const TContactList& x = ListOf(a);
    const TContactList& y = ListOf(b);
    const std::span<const TExchangeKey> xKeys = x.KeysOf(Within(a));
    const std::span<const TExchangeKey> yKeys = y.KeysOf(Within(b));
    const std::span<const std::uint8_t> xChoices = x.ChoicesOf(Within(a));
    const std::span<const std::uint8_t> yChoices = y.ChoicesOf(Within(b));
    const std::size_t sent = definition_.Layout.Sent.size();
    for (std::size_t slot = 0; slot < xKeys.size(); ++slot) {
      if (xChoices[slot] != yChoices[slot]) {
        return xChoices[slot] < yChoices[slot];
      }
      if (xKeys[slot] == yKeys[slot]) {
        continue;
      }
      if (xKeys[slot] == kNoKey || yKeys[slot] == kNoKey) {
        return xKeys[slot] == kNoKey;
      }
      const TExchangeField& named =
          definition_.Fields[slot < sent ? definition_.Layout.Sent[slot]
                                         : definition_.Layout.Received[slot - sent]];
      const TExchangeField& field =
          named.IsChoice() ? definition_.Fields[named.Choices[xChoices[slot]].Field] : named;
      if (field.Compare == TCompareRule::kNumber) {
        return xKeys[slot] < yKeys[slot];
      }
      if (const int order = text_[xKeys[slot]].compare(text_[yKeys[slot]]); order != 0) {
        return order < 0;
      }
    }
    return false;
  }
  // The order of two lines that time, band and mode leave tied: the lines their logs count
  // first, then by the calls they worked, their exchanges, their files and last their places in
  // them.
  bool TieBefore(TContactIndex a, TContactIndex b) const {
    if (Rank(a) != Rank(b)) {
      return Rank(a) < Rank(b);
    }
    const TNameId x = ContactAt(a).WorkedCall;
    const TNameId y = ContactAt(b).WorkedCall;
    if (x != y) {
      return text_[x] < text_[y];
    }
    if (ExchangeBefore(a, b) || ExchangeBefore(b, a)) {
      return ExchangeBefore(a, b);
    }
    return std::make_tuple(FileRankOf(a), ContactAt(a).Line) <
           std::make_tuple(FileRankOf(b), ContactAt(b).Line);
  }

  // The class a contact gets matched with partner, which heard it right: its exchange decides.
  TContactClass ExchangeClass(TContactIndex contact, TContactIndex partner) const {
    return comparison_.Same(ListOf(contact), Within(contact), ListOf(partner), Within(partner))
               ? TContactClass::kConfirmed
               : TContactClass::kBustedExchange;
  }
  // Whether two contacts' compared fields agree both ways, as a confirmed contact's do.
  bool ExchangesAgree(TContactIndex a, TContactIndex b) const {
    return !comparison_.ComparesAny() ||
           (comparison_.Same(ListOf(a), Within(a), ListOf(b), Within(b)) &&
            comparison_.Same(ListOf(b), Within(b), ListOf(a), Within(a)));
  }

  // Readings of a contested contact, all but its partner: up to kKeptReadings of them, and how
  // many there were.
  void AddReadings(TContactIndex contact, std::span<const TReading> readings, std::uint32_t total,
                   bool mayLoseAll) {
    Mark(contact, TCrossCheck::kContested);
    const std::lock_guard lock(readingsMutex_);
    TReadingSet& set = readings_[contact];
    set.Total += total;
    set.MayLoseAll = set.MayLoseAll || mayLoseAll;
    for (const TReading& reading : readings) {
      if (set.Candidates.size() < TCrossCheck::kKeptReadings) {
        set.Candidates.push_back(reading);
      }
    }
  }

  // --- step 1: contacts that logged each other's calls -----------------------------------------

  // A contact in a station's index: the station it worked (in step 1; in step 2 its band), band
  // and mode (where it counts) in one key, its time beside it, so that an index is sorted and
  // searched without reading the contacts.
  struct TEntry {
    std::uint64_t Key = 0;
    std::uint32_t Minute = 0;  // with the log's clock offset taken off
    TContactIndex Contact = kNoContact;
    std::uint32_t Line = 0;  // the contact's, read here rather than from the other log's contacts
    bool Valid = false;
  };
  std::uint64_t GroupKey(std::uint32_t station, const TContact& c) const {
    return std::uint64_t{station} << 16 | std::uint64_t{c.Band} << 8 | ModeKey(c);
  }
  // Entries of one key and minute, which only a contact in two modes, a dupe or a line of another
  // state make, by the mode, the lines the log counts first, then the line.
  bool Before(const TEntry& a, const TEntry& b) const {
    if (a.Key != b.Key || a.Minute != b.Minute) {
      return a.Key != b.Key ? a.Key < b.Key : a.Minute < b.Minute;
    }
    const std::uint8_t x = ContactAt(a.Contact).Mode;
    const std::uint8_t y = ContactAt(b.Contact).Mode;
    return x != y ? x < y : TieBefore(a.Contact, b.Contact);
  }
  void SortEntries(std::vector<TEntry>& entries) const {
    std::sort(entries.begin(), entries.end(),
              [this](const TEntry& a, const TEntry& b) { return Before(a, b); });
  }

  void IndexExactly() {
    exact_.resize(stations_.size());
    // How many stations' logs show each call, counted by each thread apart; beside each count
    // the last station that counted, so that a station counts a call once.
    std::vector<std::vector<std::uint32_t>> shown(threads_);
    std::vector<std::vector<std::uint32_t>> shownBy(threads_);
    ParallelFor(stations_.size(), threads_, [&](unsigned worker, std::size_t s) {
      std::vector<TEntry>& index = exact_[s];
      std::vector<std::uint32_t>& counts = shown[worker];
      std::vector<std::uint32_t>& countedBy = shownBy[worker];
      counts.resize(text_.size());
      countedBy.resize(text_.size(), kNoStation);
      ForEachContact(stations_[s], [&](TContactIndex contact) {
        const TContact& c = ContactAt(contact);
        // Every line that names a call shows it, whatever became of the line.
        if (c.WorkedCall != kNoName && countedBy[c.WorkedCall] != s) {
          countedBy[c.WorkedCall] = static_cast<std::uint32_t>(s);
          ++counts[c.WorkedCall];
        }
        if (const std::uint32_t station = StationCalled(c.WorkedCall);
            station != kNoStation && Readable(contact)) {
          index.push_back({GroupKey(station, c), c.Minute, contact, c.Line, Valid(contact)});
        }
      });
      SortEntries(index);
    });
    for (TNameId call = 1; call < text_.size(); ++call) {
      std::uint32_t count = 0;
      for (const std::vector<std::uint32_t>& counts : shown) {
        count += counts.empty() ? 0 : counts[call];
      }
      if (count != 0 && StationCalled(call) == kNoStation) {
        result_.Appearances[call] = count;
      }
    }
  }

  static constexpr std::uint32_t kNoCursor = 0xFFFFFFFF;

  // How many entries ahead of the group at hand the search for the other station's group is
  // begun: the other index lies anywhere in memory, and without a word ahead each group would
  // wait for it.
  static constexpr std::size_t kLookAhead = 16;

  // Asks the processor for the place of another station's index where the search for the group
  // of entry will begin, as Group begins it. Only a hint: it changes no outcome.
  void LookAhead(const TEntry& entry, const std::vector<std::uint32_t>& cursors) const {
    const auto w = static_cast<std::uint32_t>(entry.Key >> 16);
    const std::uint32_t at = cursors[w];
    const std::vector<TEntry>& index = exact_[w];
    if (at != kNoCursor && at < index.size()) {
      __builtin_prefetch(&index[at]);
      if (at != 0) {
        __builtin_prefetch(&index[at - 1]);
      }
    }
  }

  // A group of one station's index and the other station's entries with it.
  struct TGroup {
    std::span<const TEntry> Ours;
    std::span<const TEntry> Theirs;
  };
  // How many groups ahead of the one matched the other station's contacts are asked for.
  static constexpr std::size_t kGroupsAhead = 8;

  // Asks the processor for what matching reads and writes of a contact of another station's
  // log, which lies anywhere in memory: its exchange and its places among the outcomes. Only a
  // hint: it changes no outcome.
  void LookAtContact(TContactIndex contact) const {
    const TContactList& list = ListOf(contact);
    const std::size_t at = Within(contact) * list.Slots;
    if (list.Slots != 0 && at + list.Slots <= list.Keys.size()) {
      __builtin_prefetch(&list.Keys[at]);
      __builtin_prefetch(&list.Keys[at + list.Slots - 1]);
      __builtin_prefetch(&list.Choices[at]);
    }
    __builtin_prefetch(&result_.Partners[contact]);
    __builtin_prefetch(&result_.PartnerLines[contact]);
    __builtin_prefetch(&result_.Classes[contact]);
  }

  // Calls visit(ours, theirs) for each band (and mode) on which station s and a station after it
  // in the order of calls worked each other: the contacts of s's index with that station, and of
  // that station's index with s. Each pair of stations is met once, by the first of the two;
  // cursors (one a station, kNoCursor at first) keep where the search stands in each index, which
  // a thread taking the stations in their order finds ever further on. The groups are all found
  // first (into groups) and visited after, so that the other stations' contacts can be asked for
  // a few groups ahead.
  template <typename TVisit>
  void ForEachGroup(std::uint32_t s, std::vector<std::uint32_t>& cursors,
                    std::vector<TGroup>& groups, TVisit visit) const {
    const std::vector<TEntry>& index = exact_[s];
    groups.clear();
    std::size_t ahead = 0;
    for (std::size_t begin = 0; begin < index.size();) {
      for (; ahead < std::min(index.size(), begin + kLookAhead); ++ahead) {
        if (index[ahead].Key >> 16 > s) {
          LookAhead(index[ahead], cursors);
        }
      }
      std::size_t end = begin + 1;
      while (end < index.size() && index[end].Key == index[begin].Key) {
        ++end;
      }
      const std::uint64_t key = index[begin].Key;
      const auto w = static_cast<std::uint32_t>(key >> 16);
      if (w > s) {
        const std::span<const TEntry> theirs =
            Group(exact_[w], std::uint64_t{s} << 16 | (key & 0xFFFF), cursors[w]);
        if (!theirs.empty()) {
          groups.push_back({std::span(index).subspan(begin, end - begin), theirs});
          for (const TEntry& entry : theirs) {
            __builtin_prefetch(&result_.LogOfContact[entry.Contact]);
          }
        }
      }
      begin = end;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (g + kGroupsAhead < groups.size()) {
        for (const TEntry& entry : groups[g + kGroupsAhead].Theirs) {
          LookAtContact(entry.Contact);
        }
      }
      visit(groups[g].Ours, groups[g].Theirs);
    }
  }

  // The entries of another station's index with the key: where it worked this one on the band.
  // at is where the last such search in that index stopped; as a thread asks about ever later
  // stations, the entries it looks for lie ever further on, found by steps that double from
  // there, and it searches the whole index afresh only where they do not (kNoCursor, or a round
  // begun anew).
  static std::span<const TEntry> Group(const std::vector<TEntry>& index, std::uint64_t key,
                                       std::uint32_t& at) {
    const auto before = [&](const TEntry& e) { return e.Key < key; };
    std::size_t low = 0;
    std::size_t high = index.size();
    if (at != kNoCursor && at <= index.size() && (at == 0 || index[at - 1].Key < key)) {
      low = at;
      high = at;
      for (std::size_t step = 1; high < index.size() && index[high].Key < key; step *= 2) {
        low = high + 1;
        high = std::min(index.size(), low + step);
      }
    }
    at = static_cast<std::uint32_t>(
        std::partition_point(index.begin() + static_cast<std::ptrdiff_t>(low),
                             index.begin() + static_cast<std::ptrdiff_t>(high), before) -
        index.begin());
    std::uint32_t end = at;
    while (end < index.size() && index[end].Key == key) {
      ++end;
    }
    return std::span(index).subspan(at, end - at);
  }

  // The differences of station s's valid contacts with each other station on a band, where both
  // logs hold as many, in time order one with one.
  void ClockDifferences(std::size_t s, std::vector<std::uint32_t>& cursors,
                        TClockDifferenceList& found) const {
    const std::vector<TEntry>& index = exact_[s];
    const auto valid = [](const TEntry& e) { return e.Valid; };
    std::size_t ahead = 0;
    for (std::size_t begin = 0; begin < index.size();) {
      for (; ahead < std::min(index.size(), begin + kLookAhead); ++ahead) {
        LookAhead(index[ahead], cursors);
      }
      std::size_t end = begin + 1;
      while (end < index.size() && index[end].Key == index[begin].Key) {
        ++end;
      }
      const std::span<const TEntry> ours = std::span(index).subspan(begin, end - begin);
      begin = end;
      const auto w = static_cast<std::uint32_t>(ours[0].Key >> 16);
      const std::span<const TEntry> theirs =
          Group(exact_[w], std::uint64_t{s} << 16 | (ours[0].Key & 0xFFFF), cursors[w]);
      if (std::count_if(ours.begin(), ours.end(), valid) !=
          std::count_if(theirs.begin(), theirs.end(), valid)) {
        continue;
      }
      auto their = theirs.begin();
      for (const TEntry& our : ours) {
        if (!our.Valid) {
          continue;
        }
        while (!their->Valid) {
          ++their;
        }
        const std::int64_t difference = std::int64_t{our.Minute} - their->Minute;
        ++their;
        if (difference >= -kFarthestClockOffset && difference <= kFarthestClockOffset) {
          found.Add(static_cast<std::int32_t>(difference), w);
        }
      }
    }
  }

  // Each log's clock offset, from its contacts that the other logs hold, taken off the times of
  // its index.
  void EstimateClocks() {
    if (definition_.CrossCheck.ClockOffsets == TClockOffsets::kNone) {
      return;
    }
    std::vector<std::vector<std::uint32_t>> cursors(
        threads_, std::vector<std::uint32_t>(stations_.size(), kNoCursor));
    // A station's index gives at most one difference an entry.
    std::vector<std::size_t> most(stations_.size());
    for (std::size_t s = 0; s < stations_.size(); ++s) {
      most[s] = exact_[s].size();
    }
    stationOffsets_ = EstimateClockOffsets(
        most,
        [&](unsigned worker, std::size_t s, TClockDifferenceList& found) {
          ClockDifferences(s, cursors[worker], found);
        },
        tolerance_, threads_);
    for (std::uint32_t log = 0; log < logs_.size(); ++log) {
      if (stationOfLog_[log] != kNoStation) {
        result_.ClockOffsets[log] = stationOffsets_[stationOfLog_[log]];
      }
    }
    // An index holds one station's contacts: the same offset keeps its order.
    ParallelFor(stations_.size(), threads_, [&](unsigned, std::size_t s) {
      if (stationOffsets_[s] != 0) {
        for (TEntry& entry : exact_[s]) {
          entry.Minute =
              static_cast<std::uint32_t>(std::int64_t{entry.Minute} - stationOffsets_[s]);
        }
      }
    });
  }

  // What each thread's matching of one group needs, kept from group to group.
  struct TScratch {
    TNearestMatching Matching;
    std::vector<const TEntry*> Ours;
    std::vector<const TEntry*> Theirs;
    std::vector<std::uint32_t> OurTimes;
    std::vector<std::uint32_t> TheirTimes;
    std::vector<std::uint32_t> Nearest;
    std::vector<TReading> Readings;
    std::vector<TGroup> Groups;
  };

  void MatchExactly() {
    std::vector<std::vector<std::uint32_t>> cursors(
        threads_, std::vector<std::uint32_t>(stations_.size(), kNoCursor));
    std::vector<TScratch> scratch(threads_);
    ParallelFor(stations_.size(), threads_, [&](unsigned worker, std::size_t s) {
      ForEachGroup(static_cast<std::uint32_t>(s), cursors[worker], scratch[worker].Groups,
                   [&](std::span<const TEntry> ours, std::span<const TEntry> theirs) {
                     MatchGroup(ours, theirs, scratch[worker]);
                   });
    });
  }

  void Pair(TContactIndex a, std::uint32_t aLine, TContactIndex b, std::uint32_t bLine) {
    result_.Partners[a] = b;
    result_.Partners[b] = a;
    result_.PartnerLines[a] = bLine;
    result_.PartnerLines[b] = aLine;
  }
  void Pair(TContactIndex a, TContactIndex b) { Pair(a, ContactAt(a).Line, b, ContactAt(b).Line); }

  std::uint32_t Apart(TContactIndex a, TContactIndex b) const {
    const std::uint32_t x = Minute(a);
    const std::uint32_t y = Minute(b);
    return x > y ? x - y : y - x;
  }

  void Match(const TEntry& a, const TEntry& b) {
    Pair(a.Contact, a.Line, b.Contact, b.Line);
    result_.Classes[a.Contact] = ExchangeClass(a.Contact, b.Contact);
    result_.Classes[b.Contact] = ExchangeClass(b.Contact, a.Contact);
  }

  // Matches the contacts of one station with another (ours) and of that one with it (theirs),
  // on one band and mode: first the valid lines of both, then whatever is left of either.
  void MatchGroup(std::span<const TEntry> ours, std::span<const TEntry> theirs, TScratch& scratch) {
    // Most groups are one contact each way, both valid.
    if (ours.size() == 1 && theirs.size() == 1 && ours[0].Valid && theirs[0].Valid) {
      const std::uint32_t a = ours[0].Minute;
      const std::uint32_t b = theirs[0].Minute;
      if ((a > b ? a - b : b - a) <= tolerance_) {
        Match(ours[0], theirs[0]);
      }
      return;
    }
    auto select = [](std::span<const TEntry> entries, std::vector<const TEntry*>& selected,
                     auto take) {
      selected.clear();
      for (const TEntry& entry : entries) {
        if (take(entry)) {
          selected.push_back(&entry);
        }
      }
    };
    const auto valid = [](const TEntry& e) { return e.Valid; };
    select(ours, scratch.Ours, valid);
    select(theirs, scratch.Theirs, valid);
    MatchSelected(scratch);
    const auto other = [](const TEntry& e) { return !e.Valid; };
    if (std::none_of(ours.begin(), ours.end(), other) &&
        std::none_of(theirs.begin(), theirs.end(), other)) {
      return;  // a valid line left over has no valid candidate left either
    }
    const auto free = [this](const TEntry& e) { return result_.Partners[e.Contact] == kNoContact; };
    select(ours, scratch.Ours, free);
    select(theirs, scratch.Theirs, free);
    MatchSelected(scratch);
  }

  // Every two of the selected within the tolerance are candidates, taken the nearest in time
  // first; the contested among the lines judged get their readings.
  void MatchSelected(TScratch& scratch) {
    const std::vector<const TEntry*>& ours = scratch.Ours;
    const std::vector<const TEntry*>& theirs = scratch.Theirs;
    if (ours.empty() || theirs.empty()) {
      return;
    }
    if (ours.size() == 1 && theirs.size() == 1) {
      const std::uint32_t a = ours[0]->Minute;
      const std::uint32_t b = theirs[0]->Minute;
      if ((a > b ? a - b : b - a) <= tolerance_) {
        Match(*ours[0], *theirs[0]);
      }
      return;
    }
    scratch.OurTimes.clear();
    scratch.TheirTimes.clear();
    for (const TEntry* entry : ours) {
      scratch.OurTimes.push_back(entry->Minute);
    }
    for (const TEntry* entry : theirs) {
      scratch.TheirTimes.push_back(entry->Minute);
    }
    TNearestMatching& matching = scratch.Matching;
    matching.Match(scratch.OurTimes, scratch.TheirTimes, tolerance_);
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if (const std::uint32_t partner = matching.Partner(0, i);
          partner != TNearestMatching::kNone) {
        Match(*ours[i], *theirs[partner]);
      }
    }
    for (const int side : {0, 1}) {
      const std::vector<const TEntry*>& mine = side == 0 ? ours : theirs;
      const std::vector<const TEntry*>& other = side == 0 ? theirs : ours;
      for (std::size_t i = 0; i < mine.size(); ++i) {
        const TContactIndex contact = mine[i]->Contact;
        if (!matching.Contested(side, i) || !Judged(contact)) {
          continue;
        }
        matching.Nearest(side, i, TCrossCheck::kKeptReadings, scratch.Nearest);
        scratch.Readings.clear();
        for (const std::uint32_t candidate : scratch.Nearest) {
          const TContactIndex with = other[candidate]->Contact;
          scratch.Readings.push_back({ExchangeClass(contact, with), with});
        }
        const bool matched = matching.Partner(side, i) != TNearestMatching::kNone;
        AddReadings(contact, scratch.Readings, matching.Candidates(side, i) - (matched ? 1 : 0),
                    matching.MayLoseAll(side, i));
      }
    }
  }

  // --- step 2: busted calls among the contacts left over ---------------------------------------

  bool LeftOver(TContactIndex contact) const {
    return Readable(contact) && result_.Partners[contact] == kNoContact;
  }

  // A station's left-overs are indexed by band, mode (where it counts) and time, in one key.
  std::uint64_t TimeKey(const TContact& c, std::uint32_t minute) const {
    return std::uint64_t{c.Band} << 40 | std::uint64_t{ModeKey(c)} << 32 | minute;
  }

  // The contacts of a station's left-overs on the band and mode of a contact within the tolerance
  // of it.
  template <typename TVisit>
  void Near(std::uint32_t station, TContactIndex contact, TVisit visit) const {
    const std::vector<TEntry>& index = left_[station];
    const std::uint32_t minute = Minute(contact);
    const std::uint64_t key = TimeKey(ContactAt(contact), minute);
    const std::uint64_t from = minute > tolerance_ ? key - tolerance_ : key - minute;
    const std::uint64_t to = key + tolerance_;
    auto at = std::partition_point(index.begin(), index.end(),
                                   [&](const TEntry& e) { return e.Key < from; });
    for (; at != index.end() && at->Key <= to; ++at) {
      visit(at->Contact);
    }
  }

  // Whether a is a better candidate of contact than b: the worked station's busted copies of our
  // call before other stations one edit from the worked call, then the lines their logs count,
  // then the nearest in time, then by the calls and what else the lines say.
  bool Better(TContactIndex contact, const TCandidate& a, const TCandidate& b) const {
    const auto x =
        std::make_tuple(a.Pairing, Rank(a.Contact), Apart(contact, a.Contact), StationOf(a.Contact),
                        Minute(a.Contact), ContactAt(a.Contact).Mode);
    const auto y =
        std::make_tuple(b.Pairing, Rank(b.Contact), Apart(contact, b.Contact), StationOf(b.Contact),
                        Minute(b.Contact), ContactAt(b.Contact).Mode);
    return x != y ? x < y : TieBefore(a.Contact, b.Contact);
  }

  // Every left-over contact the contact could pair with, whose exchange agrees, into found.
  void CandidatesOf(TContactIndex contact, std::vector<TCandidate>& found) const {
    found.clear();
    const TContact& c = ContactAt(contact);
    const TNameId own = OwnCall(contact);
    const std::uint32_t ownStation = StationOf(contact);
    const std::string_view ownText = text_[own];
    if (const std::uint32_t worked = StationCalled(c.WorkedCall); worked != kNoStation) {
      Near(worked, contact, [&](TContactIndex other) {
        const TNameId theirs = ContactAt(other).WorkedCall;
        if (theirs != own && OneEditApart(text_[theirs], ownText) &&
            ExchangesAgree(contact, other)) {
          found.push_back({other, TPairing::kTheyBustedMine});
        }
      });
    }
    const auto near = nearStations_.find(c.WorkedCall);
    if (near != nearStations_.end()) {
      for (const std::uint32_t station : near->second) {
        if (station == ownStation) {
          continue;
        }
        Near(station, contact, [&](TContactIndex other) {
          if (ContactAt(other).WorkedCall == own && ExchangesAgree(contact, other)) {
            found.push_back({other, TPairing::kIBustedTheirs});
          }
        });
      }
    }
  }

  // Ranks of calls by their texts, for the order contacts are judged in.
  std::vector<std::uint32_t> CallRanks(const std::vector<TNameId>& worked) const {
    std::vector<TNameId> calls = worked;
    for (const TStation& station : stations_) {
      calls.push_back(station.Call);
    }
    std::sort(calls.begin(), calls.end());
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    std::sort(calls.begin(), calls.end(),
              [&](TNameId a, TNameId b) { return text_[a] < text_[b]; });
    std::vector<std::uint32_t> rank(text_.size(), kNoRank);
    for (std::uint32_t r = 0; r < calls.size(); ++r) {
      rank[calls[r]] = r;
    }
    return rank;
  }

  // Whether a left-over can pair with any: when its worked call has a log, or a station with a
  // log is one edit from it. Pairing goes both ways, so one that cannot is no one's candidate
  // either, and most contacts with stations without a log are left out at once.
  bool MayPair(const TContact& c) const {
    return StationCalled(c.WorkedCall) != kNoStation || nearStations_.contains(c.WorkedCall);
  }

  void PairLeftOvers() {
    left_.resize(stations_.size());
    std::vector<std::vector<TNameId>> workedBy(stations_.size());
    ParallelFor(stations_.size(), threads_, [&](unsigned, std::size_t s) {
      ForEachContact(stations_[s], [&](TContactIndex contact) {
        if (LeftOver(contact)) {
          workedBy[s].push_back(ContactAt(contact).WorkedCall);
        }
      });
      std::sort(workedBy[s].begin(), workedBy[s].end());
      workedBy[s].erase(std::unique(workedBy[s].begin(), workedBy[s].end()), workedBy[s].end());
    });
    std::vector<TNameId> worked;
    for (const std::vector<TNameId>& calls : workedBy) {
      worked.insert(worked.end(), calls.begin(), calls.end());
    }
    workedBy = {};
    std::sort(worked.begin(), worked.end());
    worked.erase(std::unique(worked.begin(), worked.end()), worked.end());
    FindNearStations(worked);
    const std::vector<std::uint32_t> rank = CallRanks(worked);

    // The left-overs that may pair, indexed by station, and all of them in the order they are
    // judged in: the lines judged first, then time, the two calls, band, mode, file and line.
    struct TJudged {
      std::uint64_t First;   // rank, minute, station
      std::uint64_t Second;  // worked call's rank, band, mode
      TContactIndex Contact;
    };
    std::vector<std::vector<TJudged>> judgedBy(stations_.size());
    ParallelFor(stations_.size(), threads_, [&](unsigned, std::size_t s) {
      std::vector<TEntry>& index = left_[s];
      ForEachContact(stations_[s], [&](TContactIndex contact) {
        const TContact& c = ContactAt(contact);
        if (LeftOver(contact) && MayPair(c)) {
          const std::uint32_t minute = Minute(contact);
          index.push_back({TimeKey(c, minute), minute, contact, c.Line, Valid(contact)});
          judgedBy[s].push_back(
              {std::uint64_t{Rank(contact)} << 63 | std::uint64_t{minute} << 24 | s,
               std::uint64_t{rank[c.WorkedCall]} << 32 | std::uint64_t{c.Band} << 8 | c.Mode,
               contact});
        }
      });
      SortEntries(index);
    });
    std::vector<TJudged> judged;
    for (std::vector<TJudged>& part : judgedBy) {
      judged.insert(judged.end(), part.begin(), part.end());
      part = {};
    }
    if (judged.empty()) {
      return;
    }
    std::sort(judged.begin(), judged.end(), [this](const TJudged& a, const TJudged& b) {
      return std::tie(a.First, a.Second) != std::tie(b.First, b.Second)
                 ? std::tie(a.First, a.Second) < std::tie(b.First, b.Second)
                 : TieBefore(a.Contact, b.Contact);
    });
    std::vector<TContactIndex> order(judged.size());
    for (std::size_t k = 0; k < judged.size(); ++k) {
      order[k] = judged[k].Contact;
    }
    judged = {};

    // Every left-over's best candidates and how many it has, found at once on all threads, in
    // blocks of the order.
    constexpr std::size_t kBlock = 4096;
    const std::size_t blocks = (order.size() + kBlock - 1) / kBlock;
    std::vector<std::vector<std::uint32_t>> blockStarts(blocks);
    std::vector<std::vector<std::uint32_t>> blockCounts(blocks);
    std::vector<std::vector<TCandidate>> blockCandidates(blocks);
    ParallelFor(blocks, threads_, [&](unsigned, std::size_t block) {
      std::vector<TCandidate> found;
      const std::size_t end = std::min(order.size(), (block + 1) * kBlock);
      for (std::size_t k = block * kBlock; k < end; ++k) {
        const TContactIndex contact = order[k];
        blockStarts[block].push_back(static_cast<std::uint32_t>(blockCandidates[block].size()));
        CandidatesOf(contact, found);
        blockCounts[block].push_back(static_cast<std::uint32_t>(found.size()));
        const auto better = [&](const TCandidate& a, const TCandidate& b) {
          return Better(contact, a, b);
        };
        const std::size_t kept = std::min(found.size(), kKeptCandidates);
        std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept),
                          found.end(), better);
        blockCandidates[block].insert(blockCandidates[block].end(), found.begin(),
                                      found.begin() + static_cast<std::ptrdiff_t>(kept));
      }
      blockStarts[block].push_back(static_cast<std::uint32_t>(blockCandidates[block].size()));
    });
    auto candidates = [&](std::size_t k) {
      const std::vector<std::uint32_t>& starts = blockStarts[k / kBlock];
      const std::vector<TCandidate>& all = blockCandidates[k / kBlock];
      return std::span(all).subspan(starts[k % kBlock],
                                    starts[k % kBlock + 1] - starts[k % kBlock]);
    };
    auto count = [&](std::size_t k) { return blockCounts[k / kBlock][k % kBlock]; };

    // Judged one after another: the best candidate still free is taken.
    std::vector<TCandidate> found;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const TContactIndex contact = order[k];
      if (result_.Partners[contact] != kNoContact) {
        continue;
      }
      const TCandidate* chosen = nullptr;
      for (const TCandidate& candidate : candidates(k)) {
        if (result_.Partners[candidate.Contact] == kNoContact) {
          chosen = &candidate;
          break;
        }
      }
      if (chosen == nullptr && count(k) > candidates(k).size()) {
        // Every kept one was taken: the best of the rest.
        CandidatesOf(contact, found);
        for (const TCandidate& candidate : found) {
          if (result_.Partners[candidate.Contact] == kNoContact &&
              (chosen == nullptr || Better(contact, candidate, *chosen))) {
            chosen = &candidate;
          }
        }
      }
      if (chosen != nullptr) {
        PairOneEditOff(contact, *chosen);
      }
    }

    // Where a left-over had more than one candidate, it and they could have been read otherwise;
    // the relation is the same both ways, so each such one is met from its own side too. How
    // many candidates each has, as far as it matters (none, one, more), and whether one of them
    // has none but it.
    std::vector<std::uint8_t> degree(result_.Classes.size());
    std::vector<bool> lonelyCandidate(result_.Classes.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      degree[order[k]] = static_cast<std::uint8_t>(std::min<std::uint32_t>(count(k), 2));
      if (count(k) == 1) {
        lonelyCandidate[candidates(k)[0].Contact] = true;
      }
    }
    std::vector<TReading> readings;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const TContactIndex contact = order[k];
      const std::span<const TCandidate> kept = candidates(k);
      if (!Judged(contact) || kept.empty() ||
          (degree[contact] < 2 &&
           std::none_of(kept.begin(), kept.end(), [&](const TCandidate& candidate) {
             return degree[candidate.Contact] > 1;
           }))) {
        continue;
      }
      readings.clear();
      for (const TCandidate& candidate : kept) {
        if (candidate.Contact != result_.Partners[contact] &&
            readings.size() < TCrossCheck::kKeptReadings) {
          readings.push_back(ReadingWith(contact, candidate));
        }
      }
      const bool paired = result_.Partners[contact] != kNoContact;
      AddReadings(contact, readings, count(k) - (paired ? 1 : 0), !lonelyCandidate[contact]);
    }
  }

  TReading ReadingWith(TContactIndex contact, const TCandidate& candidate) const {
    if (candidate.Pairing == TPairing::kIBustedTheirs) {
      return {TContactClass::kBustedCall, candidate.Contact};
    }
    return {ExchangeClass(contact, candidate.Contact), candidate.Contact};
  }

  void PairOneEditOff(TContactIndex contact, const TCandidate& candidate) {
    const TContactIndex other = candidate.Contact;
    Pair(contact, other);
    if (candidate.Pairing == TPairing::kTheyBustedMine) {
      result_.Classes[contact] = ExchangeClass(contact, other);
      result_.Classes[other] = TContactClass::kBustedCall;
      Mark(contact, TCrossCheck::kCallBustedThere);
    } else {
      result_.Classes[contact] = TContactClass::kBustedCall;
      result_.Classes[other] = ExchangeClass(other, contact);
      Mark(other, TCrossCheck::kCallBustedThere);
    }
  }

  // For every call the left-overs worked, the stations with a log one edit from it.
  void FindNearStations(const std::vector<TNameId>& worked) {
    std::vector<std::string_view> calls;
    for (const TStation& station : stations_) {
      calls.push_back(text_[station.Call]);
    }
    const TCallNeighbours neighbours(calls);
    std::vector<std::vector<std::uint32_t>> near(worked.size());
    ParallelFor(worked.size(), threads_,
                [&](unsigned, std::size_t i) { neighbours.Near(text_[worked[i]], near[i]); });
    for (std::size_t i = 0; i < worked.size(); ++i) {
      if (!near[i].empty()) {
        nearStations_.emplace(worked[i], std::move(near[i]));
      }
    }
  }

  // --- step 3 and each line's own class --------------------------------------------------------

  // What a contact is when nothing pairs it.
  TContactClass UnpairedClass(TContactIndex contact, bool& counts, bool& unknown) const {
    const TContact& c = ContactAt(contact);
    counts = false;
    unknown = false;
    if (c.WorkedCall == OwnCall(contact) || StationCalled(c.WorkedCall) != kNoStation) {
      return TContactClass::kNotInLog;
    }
    const auto shown = result_.Appearances.find(c.WorkedCall);
    const std::uint32_t logs = shown == result_.Appearances.end() ? 1 : shown->second;
    const TCrossCheckRules& rules = definition_.CrossCheck;
    unknown = known_ != nullptr && !known_->Contains(text_[c.WorkedCall]);
    if (!rules.CountNoLog) {
      return TContactClass::kUnique;  // no contact with a station without a log counts
    }
    if (logs >= 2 && logs >= rules.MinAppearances) {
      counts = true;
      unknown = false;
      return TContactClass::kNoLogCounted;
    }
    counts = logs == 1 && rules.CountUniques && rules.MinAppearances <= 1;
    return TContactClass::kUnique;
  }
  // The class of the reading where a contested contact loses every candidate.
  TContactClass LoneClass(TContactIndex contact) const {
    if (ContactAt(contact).State == TContactState::kBadWorkedCall) {
      return TContactClass::kInvalid;
    }
    bool counts = false;
    bool unknown = false;
    return UnpairedClass(contact, counts, unknown);
  }

  // Each QSO line's class: its log's judgement where that takes it out, otherwise what the
  // matching made of it. Where a repeat is judged by what became of the contact before it, a
  // dupe's class is for now what it would be were it none.
  void ClassContacts() {
    const bool repeatsJudgedLater =
        definition_.Dupes.RepeatOfUncounted == TRepeatOfUncounted::kCounts;
    ParallelFor(logs_.size(), threads_, [&](unsigned, std::size_t log) {
      for (TContactIndex contact = result_.LogStart[log]; contact < result_.LogStart[log + 1];
           ++contact) {
        if (stationOfLog_[log] == kNoStation) {
          result_.Classes[contact] = TContactClass::kInvalid;
          continue;
        }
        const TContact& c = ContactAt(contact);
        const bool paired = result_.Partners[contact] != kNoContact;
        switch (c.State) {
          case TContactState::kInvalid:
            result_.Classes[contact] = TContactClass::kInvalid;
            continue;
          case TContactState::kBadWorkedCall:
            if (!paired || result_.Classes[contact] != TContactClass::kBustedCall) {
              result_.Classes[contact] = TContactClass::kInvalid;
            }
            continue;
          case TContactState::kDupe:
            if (!repeatsJudgedLater) {
              result_.Classes[contact] = TContactClass::kDupe;
              continue;
            }
            break;
          case TContactState::kValid:
            break;
        }
        if (paired) {
          if (result_.Classes[contact] == TContactClass::kConfirmed) {
            Mark(contact, TCrossCheck::kCounts);
          }
          continue;
        }
        bool counts = false;
        bool unknown = false;
        result_.Classes[contact] = UnpairedClass(contact, counts, unknown);
        if (counts) {
          Mark(contact, TCrossCheck::kCounts);
        }
        if (unknown && result_.Classes[contact] == TContactClass::kUnique) {
          Mark(contact, TCrossCheck::kUnknownCall);
        }
        if (c.WorkedCall == OwnCall(contact)) {
          Mark(contact, TCrossCheck::kOwnCall);
        }
      }
    });
  }

  // miscopy-loses = "both": a confirmed contact whose partner logged its call one edit off or
  // miscopied a compared field of what it sent counts for neither side.
  void LoseMiscopiedContacts() {
    ParallelFor(logs_.size(), threads_, [&](unsigned, std::size_t log) {
      for (TContactIndex contact = result_.LogStart[log]; contact < result_.LogStart[log + 1];
           ++contact) {
        const TContactIndex partner = result_.Partners[contact];
        if (partner == kNoContact || !result_.Marked(contact, TCrossCheck::kCounts)) {
          continue;
        }
        if (result_.Marked(contact, TCrossCheck::kCallBustedThere) ||
            ExchangeClass(partner, contact) != TContactClass::kConfirmed) {
          result_.Marks[contact] &= static_cast<std::uint8_t>(~TCrossCheck::kCounts);
          Mark(contact, TCrossCheck::kLostToMiscopy);
        }
      }
    });
  }

  // repeat-of-uncounted = "counts": of each station the log held a dupe of, in the order the dupe
  // rule took them, a contact is a dupe only of one before it that counted (and within the repeat
  // interval where the rules allow a repeat after it).
  void JudgeRepeats() {
    const std::uint32_t repeatAfter = definition_.Dupes.RepeatAfter;
    std::vector<std::vector<std::pair<TContactIndex, TContactIndex>>> repeats(logs_.size());
    ParallelFor(logs_.size(), threads_, [&](unsigned, std::size_t log) {
      if (stationOfLog_[log] == kNoStation) {
        return;
      }
      TContactIndex last = kNoContact;  // the last that counted
      for (const std::uint32_t within : logs_[log].Repeats) {
        if (within == TParsedLog::kEndOfRepeats) {
          last = kNoContact;
          continue;
        }
        const TContactIndex contact = result_.IndexOf(log, within);
        const bool repeat =
            last != kNoContact &&
            (repeatAfter == 0 || ContactAt(contact).Minute < ContactAt(last).Minute + repeatAfter);
        if (repeat) {
          result_.Classes[contact] = TContactClass::kDupe;
          result_.Marks[contact] &= static_cast<std::uint8_t>(
              ~(TCrossCheck::kCounts | TCrossCheck::kLostToMiscopy | TCrossCheck::kContested |
                TCrossCheck::kUnknownCall | TCrossCheck::kCallBustedThere));
          repeats[log].emplace_back(contact, last);
        } else if (result_.Marked(contact, TCrossCheck::kCounts)) {
          last = contact;
        }
      }
    });
    for (const auto& part : repeats) {
      for (const auto& [contact, repeated] : part) {
        result_.RepeatOf.emplace(contact, repeated);
        readings_.erase(contact);
      }
    }
  }

  // Each contested contact's readings: the one taken, none at all where it could have lost
  // every candidate, the others kept; in the order of their classes, then of the files and lines
  // of the contacts matched.
  void FinishReadings() {
    for (auto& [contact, set] : readings_) {
      std::vector<TReading>& readings = set.Candidates;
      const std::uint32_t leftOut = set.Total - static_cast<std::uint32_t>(readings.size());
      readings.push_back({result_.Classes[contact], result_.Partners[contact]});
      if (set.MayLoseAll) {
        readings.push_back({LoneClass(contact), kNoContact});
      }
      auto key = [&](const TReading& reading) {
        return reading.Partner == kNoContact
                   ? std::make_tuple(reading.Class, std::uint32_t{0}, std::uint32_t{0})
                   : std::make_tuple(reading.Class, FileRankOf(reading.Partner) + 1,
                                     ContactAt(reading.Partner).Line);
      };
      std::sort(readings.begin(), readings.end(),
                [&](const TReading& a, const TReading& b) { return key(a) < key(b); });
      readings.erase(std::unique(readings.begin(), readings.end()), readings.end());
      if (leftOut != 0) {
        result_.ReadingsLeftOut[contact] = leftOut;
      }
      result_.Readings[contact] = std::move(readings);
    }
  }

  const std::vector<TParsedLog>& logs_;
  const TContestDefinition& definition_;
  const TKnownCalls* known_;
  const unsigned threads_;
  TCrossCheck& result_;
  const TExchangeComparison comparison_;
  const std::uint32_t tolerance_;
  const bool sameMode_;

  TContactIndex qsoContacts_ = 0;        // the QSO lines of all logs; the X-QSO lines after them
  std::vector<std::string_view> text_;   // by name id
  std::vector<std::uint32_t> fileRank_;  // by log: its place among the file names
  std::vector<TStation> stations_;       // in the order of their calls
  std::vector<std::uint32_t> stationOfLog_;
  std::vector<std::uint32_t> stationOfCall_;  // by name id
  std::vector<std::int32_t> stationOffsets_;  // by station: its clock's minutes ahead
  std::vector<std::vector<TEntry>> exact_;    // by station, the contacts step 1 matches
  std::vector<std::vector<TEntry>> left_;     // by station, its left-overs of step 1 that may pair
  std::unordered_map<TNameId, std::vector<std::uint32_t>> nearStations_;
  std::mutex readingsMutex_;
  std::unordered_map<TContactIndex, TReadingSet> readings_;
};

}  // namespace

TCrossCheck CrossCheckLogs(const std::vector<TParsedLog>& logs,
                           const TContestDefinition& definition, const TNameTable& names,
                           const TKnownCalls* known, unsigned threads) {
  TCrossCheck result;
  TCrossChecker(logs, definition, names, known, threads, result).Run();
  return result;
}

}  // namespace logwer
