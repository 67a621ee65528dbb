// The cross-check's work: the stations and their logs gathered, contacts matched one to one by
// band and time, busted calls sought one edit away, and what the logs cannot decide marked so.
#include "scoring/crosscheck/cross_check.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <tuple>

#include "checking/system/parallel_for.h"
#include "scoring/crosscheck/call_edits.h"
#include "scoring/crosscheck/exchange_comparison.h"

namespace logwer {

namespace {

constexpr std::uint32_t kNoStation = 0xFFFFFFFF;
constexpr std::uint32_t kNoRank = 0xFFFFFFFF;

// The logs of one call.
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
    MatchExactly();
    PairLeftOvers();
    ClassLeftOvers();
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
    const TContactIndex total = result_.LogStart.back();
    result_.Classes.assign(total, TContactClass::kNotInLog);
    result_.Partners.assign(total, kNoContact);
    result_.PartnerLines.assign(total, 0);
    result_.Marks.assign(total, 0);
    std::vector<std::uint32_t>& logOf = result_.LogOfContact;
    logOf.resize(total);
    for (std::uint32_t log = 0; log < logs_.size(); ++log) {
      std::fill(logOf.begin() + result_.LogStart[log], logOf.begin() + result_.LogStart[log + 1],
                log);
    }
    text_ = names.TextsById();
    // Ties between two logs of one call are broken by their file names.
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
    return logs_[log].Contacts.Contacts[contact - result_.LogStart[log]];
  }
  std::size_t Within(TContactIndex contact) const {
    return contact - result_.LogStart[result_.LogOfContact[contact]];
  }
  const TContactList& ListOf(TContactIndex contact) const {
    return logs_[result_.LogOfContact[contact]].Contacts;
  }
  std::uint32_t StationOf(TContactIndex contact) const {
    return stationOfLog_[result_.LogOfContact[contact]];
  }
  TNameId OwnCall(TContactIndex contact) const { return stations_[StationOf(contact)].Call; }
  std::uint8_t ModeKey(const TContact& contact) const { return sameMode_ ? contact.Mode : 0; }
  std::uint32_t StationCalled(TNameId call) const {
    return call < stationOfCall_.size() ? stationOfCall_[call] : kNoStation;
  }

  // Whether a contact takes part in the matching at all.
  bool Matchable(TContactIndex contact) const {
    const TContact& c = ContactAt(contact);
    return c.State == TContactState::kValid && c.WorkedCall != OwnCall(contact);
  }

  // The stations, numbered in the order of their calls' texts, so that a station's number is
  // its rank wherever calls are compared.
  void FormStations() {
    std::vector<std::uint32_t> order;
    for (std::uint32_t log = 0; log < logs_.size(); ++log) {
      if (logs_[log].Rejection == TRejection::kNone && logs_[log].CallId != kNoName) {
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
  }

  // Calls every contact of a station's logs, in the order of its logs.
  template <typename TVisit>
  void ForEachContact(const TStation& station, TVisit visit) const {
    for (const std::uint32_t log : station.Logs) {
      for (TContactIndex contact = result_.LogStart[log]; contact < result_.LogStart[log + 1];
           ++contact) {
        visit(contact);
      }
    }
  }

  void Mark(TContactIndex contact, std::uint8_t mark) { result_.Marks[contact] |= mark; }

  // The class a contact gets matched with partner, which heard it right: its exchange decides.
  TContactClass ExchangeClass(TContactIndex contact, TContactIndex partner) const {
    return comparison_.Same(ListOf(contact), Within(contact), ListOf(partner), Within(partner))
               ? TContactClass::kConfirmed
               : TContactClass::kBustedExchange;
  }

  void AddReading(TContactIndex contact, TReading reading) {
    const std::lock_guard lock(readingsMutex_);
    result_.Readings[contact].push_back(reading);
  }
  void MayLoseAll(TContactIndex contact) {
    const std::lock_guard lock(readingsMutex_);
    mayLoseAll_.push_back(contact);
  }

  // --- step 1: contacts that logged each other's calls -----------------------------------------

  // A contact in a station's index: the station it worked (in step 1; in step 2 its band), band
  // and mode (where it counts) in one key, its time beside it, so that an index is sorted and
  // searched without reading the contacts.
  struct TEntry {
    std::uint64_t Key = 0;
    std::uint32_t Minute = 0;
    TContactIndex Contact = kNoContact;
    std::uint32_t Line = 0;  // the contact's, read here rather than from the other log's contacts
  };
  std::uint64_t GroupKey(std::uint32_t station, const TContact& c) const {
    return std::uint64_t{station} << 16 | std::uint64_t{c.Band} << 8 | ModeKey(c);
  }
  // Entries of one key and minute, which only a contact in two modes or two logs of one call
  // make, by the mode, then the contact's place (file, line).
  bool Before(const TEntry& a, const TEntry& b) const {
    if (a.Key != b.Key || a.Minute != b.Minute) {
      return a.Key != b.Key ? a.Key < b.Key : a.Minute < b.Minute;
    }
    const TContact& x = ContactAt(a.Contact);
    const TContact& y = ContactAt(b.Contact);
    return std::make_tuple(x.Mode, fileRank_[result_.LogOfContact[a.Contact]], x.Line) <
           std::make_tuple(y.Mode, fileRank_[result_.LogOfContact[b.Contact]], y.Line);
  }
  void SortEntries(std::vector<TEntry>& entries) const {
    std::sort(entries.begin(), entries.end(),
              [this](const TEntry& a, const TEntry& b) { return Before(a, b); });
  }

  void MatchExactly() {
    std::vector<std::vector<TEntry>> exact(stations_.size());
    // How many stations' logs show each call, counted by each thread apart; beside each count
    // the last station that counted, so that a station counts a call once.
    std::vector<std::vector<std::uint32_t>> shown(threads_);
    std::vector<std::vector<std::uint32_t>> shownBy(threads_);
    ParallelFor(stations_.size(), threads_, [&](unsigned worker, std::size_t s) {
      std::vector<TEntry>& index = exact[s];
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
            station != kNoStation && Matchable(contact)) {
          index.push_back({GroupKey(station, c), c.Minute, contact, c.Line});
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
    shown = {};
    shownBy = {};
    // Where each thread's search stands in each station's index: a thread takes the stations in
    // their order, so the runs it looks for in another's index lie ever further on.
    std::vector<std::vector<std::uint32_t>> cursors(
        threads_, std::vector<std::uint32_t>(stations_.size(), kNoCursor));
    ParallelFor(stations_.size(), threads_, [&](unsigned worker, std::size_t s) {
      MatchStation(exact, cursors[worker], static_cast<std::uint32_t>(s));
    });
  }

  static constexpr std::uint32_t kNoCursor = 0xFFFFFFFF;

  // Each pair of stations is matched once, by the first of the two in the order of calls.
  void MatchStation(const std::vector<std::vector<TEntry>>& exact,
                    std::vector<std::uint32_t>& cursors, std::uint32_t s) {
    const std::vector<TEntry>& index = exact[s];
    for (std::size_t begin = 0; begin < index.size();) {
      std::size_t end = begin + 1;
      while (end < index.size() && index[end].Key == index[begin].Key) {
        ++end;
      }
      const std::uint64_t key = index[begin].Key;
      const auto w = static_cast<std::uint32_t>(key >> 16);
      if (w > s) {
        const std::vector<TEntry>& theirs = exact[w];
        const std::uint64_t theirKey = std::uint64_t{s} << 16 | (key & 0xFFFF);
        std::uint32_t& at = cursors[w];
        if (at == kNoCursor) {
          at = static_cast<std::uint32_t>(
              std::partition_point(theirs.begin(), theirs.end(),
                                   [&](const TEntry& e) { return e.Key < theirKey; }) -
              theirs.begin());
        }
        while (at < theirs.size() && theirs[at].Key < theirKey) {
          ++at;
        }
        std::uint32_t high = at;
        while (high < theirs.size() && theirs[high].Key == theirKey) {
          ++high;
        }
        if (high != at) {
          MatchGroup(std::span(index).subspan(begin, end - begin),
                     std::span(theirs).subspan(at, high - at));
        }
      }
      begin = end;
    }
  }

  void Pair(TContactIndex a, TContactIndex b) { Pair(a, ContactAt(a).Line, b, ContactAt(b).Line); }
  void Pair(TContactIndex a, std::uint32_t aLine, TContactIndex b, std::uint32_t bLine) {
    result_.Partners[a] = b;
    result_.Partners[b] = a;
    result_.PartnerLines[a] = bLine;
    result_.PartnerLines[b] = aLine;
  }

  std::uint32_t Apart(TContactIndex a, TContactIndex b) const {
    const std::uint32_t x = ContactAt(a).Minute;
    const std::uint32_t y = ContactAt(b).Minute;
    return x > y ? x - y : y - x;
  }

  void Match(const TEntry& a, const TEntry& b) {
    Pair(a.Contact, a.Line, b.Contact, b.Line);
    result_.Classes[a.Contact] = ExchangeClass(a.Contact, b.Contact);
    result_.Classes[b.Contact] = ExchangeClass(b.Contact, a.Contact);
  }

  // Matches the contacts of one station with another (ours) and of that one with it (theirs),
  // on one band and mode: every two within the tolerance are candidates, taken the nearest in
  // time first.
  void MatchGroup(std::span<const TEntry> ours, std::span<const TEntry> theirs) {
    auto apart = [](const TEntry& a, const TEntry& b) {
      return a.Minute > b.Minute ? a.Minute - b.Minute : b.Minute - a.Minute;
    };
    if (ours.size() == 1 && theirs.size() == 1) {
      if (apart(ours[0], theirs[0]) <= tolerance_) {
        Match(ours[0], theirs[0]);
      }
      return;
    }
    struct TPair {
      std::uint32_t Apart;
      std::size_t Our;
      std::size_t Their;
    };
    std::vector<TPair> pairs;
    std::vector<std::uint32_t> ourDegree(ours.size());
    std::vector<std::uint32_t> theirDegree(theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      for (std::size_t j = 0; j < theirs.size(); ++j) {
        const std::uint32_t distance = apart(ours[i], theirs[j]);
        if (distance <= tolerance_) {
          pairs.push_back({distance, i, j});
          ++ourDegree[i];
          ++theirDegree[j];
        }
      }
    }
    // Both lists are in time order: among pairs as near, the earlier come first.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const TPair& a, const TPair& b) { return a.Apart < b.Apart; });
    std::vector<bool> ourTaken(ours.size());
    std::vector<bool> theirTaken(theirs.size());
    for (const TPair& pair : pairs) {
      if (!ourTaken[pair.Our] && !theirTaken[pair.Their]) {
        ourTaken[pair.Our] = theirTaken[pair.Their] = true;
        Match(ours[pair.Our], theirs[pair.Their]);
      }
    }
    // Where a contact had two candidates, every contact its candidates reach could have been
    // read another way.
    std::vector<bool> ourContested(ours.size());
    std::vector<bool> theirContested(theirs.size());
    bool any = false;
    for (const TPair& pair : pairs) {
      if (ourDegree[pair.Our] > 1 || theirDegree[pair.Their] > 1) {
        ourContested[pair.Our] = theirContested[pair.Their] = any = true;
      }
    }
    for (bool grown = any; grown;) {
      grown = false;
      for (const TPair& pair : pairs) {
        if (ourContested[pair.Our] != theirContested[pair.Their]) {
          ourContested[pair.Our] = theirContested[pair.Their] = grown = true;
        }
      }
    }
    if (!any) {
      return;
    }
    for (const TPair& pair : pairs) {
      if (!ourContested[pair.Our]) {
        continue;
      }
      const TContactIndex our = ours[pair.Our].Contact;
      const TContactIndex their = theirs[pair.Their].Contact;
      Mark(our, TCrossCheck::kContested);
      Mark(their, TCrossCheck::kContested);
      AddReading(our, {ExchangeClass(our, their), their});
      AddReading(their, {ExchangeClass(their, our), our});
    }
    // A contact whose every candidate had another may be left without any.
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if (ourContested[i] && std::all_of(pairs.begin(), pairs.end(), [&](const TPair& p) {
            return p.Our != i || theirDegree[p.Their] > 1;
          })) {
        MayLoseAll(ours[i].Contact);
      }
    }
    for (std::size_t j = 0; j < theirs.size(); ++j) {
      if (theirContested[j] && std::all_of(pairs.begin(), pairs.end(), [&](const TPair& p) {
            return p.Their != j || ourDegree[p.Our] > 1;
          })) {
        MayLoseAll(theirs[j].Contact);
      }
    }
  }

  // --- step 2: busted calls among the contacts left over ---------------------------------------

  bool LeftOver(TContactIndex contact) const {
    return Matchable(contact) && result_.Partners[contact] == kNoContact;
  }

  // A station's left-overs are indexed by band, mode (where it counts) and time, in one key.
  std::uint64_t TimeKey(const TContact& c) const {
    return std::uint64_t{c.Band} << 40 | std::uint64_t{ModeKey(c)} << 32 | c.Minute;
  }

  // The contacts of a station's left-overs on the band and mode of c within the tolerance of it.
  template <typename TVisit>
  void Near(std::uint32_t station, const TContact& c, TVisit visit) const {
    const std::vector<TEntry>& index = left_[station];
    const std::uint64_t key = TimeKey(c);
    const std::uint64_t from = c.Minute > tolerance_ ? key - tolerance_ : key - c.Minute;
    const std::uint64_t to = key + tolerance_;
    auto at = std::partition_point(index.begin(), index.end(),
                                   [&](const TEntry& e) { return e.Key < from; });
    for (; at != index.end() && at->Key <= to; ++at) {
      visit(at->Contact);
    }
  }

  // The left-over contacts the contact could pair with, the one step 2 prefers first: the worked
  // station's busted copies of our call before other stations one edit from the worked call,
  // then the nearest in time, then by the calls and what else the lines say.
  void CandidatesOf(TContactIndex contact, std::vector<TCandidate>& found) const {
    found.clear();
    const TContact& c = ContactAt(contact);
    const TNameId own = OwnCall(contact);
    const std::uint32_t ownStation = StationOf(contact);
    const std::string_view ownText = text_[own];
    if (const std::uint32_t worked = StationCalled(c.WorkedCall); worked != kNoStation) {
      Near(worked, c, [&](TContactIndex other) {
        const TNameId theirs = ContactAt(other).WorkedCall;
        if (theirs != own && OneEditApart(text_[theirs], ownText)) {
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
        Near(station, c, [&](TContactIndex other) {
          if (ContactAt(other).WorkedCall == own) {
            found.push_back({other, TPairing::kIBustedTheirs});
          }
        });
      }
    }
    if (found.size() > 1) {
      std::sort(found.begin(), found.end(), [&](const TCandidate& a, const TCandidate& b) {
        const TContact& x = ContactAt(a.Contact);
        const TContact& y = ContactAt(b.Contact);
        return std::make_tuple(a.Pairing, Apart(contact, a.Contact), StationOf(a.Contact), x.Minute,
                               x.Mode, fileRank_[result_.LogOfContact[a.Contact]], x.Line) <
               std::make_tuple(b.Pairing, Apart(contact, b.Contact), StationOf(b.Contact), y.Minute,
                               y.Mode, fileRank_[result_.LogOfContact[b.Contact]], y.Line);
      });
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
    // judged in: time, the two calls, band, mode, file and line.
    struct TJudged {
      std::uint64_t First;   // minute, station
      std::uint64_t Second;  // worked call's rank, band, mode
      std::uint32_t FileRank;
      std::uint32_t Line;
      TContactIndex Contact;
    };
    std::vector<std::vector<TJudged>> judgedBy(stations_.size());
    ParallelFor(stations_.size(), threads_, [&](unsigned, std::size_t s) {
      std::vector<TEntry>& index = left_[s];
      ForEachContact(stations_[s], [&](TContactIndex contact) {
        const TContact& c = ContactAt(contact);
        if (LeftOver(contact) && MayPair(c)) {
          index.push_back({TimeKey(c), c.Minute, contact, c.Line});
          judgedBy[s].push_back(
              {std::uint64_t{c.Minute} << 32 | s,
               std::uint64_t{rank[c.WorkedCall]} << 32 | std::uint64_t{c.Band} << 8 | c.Mode,
               fileRank_[result_.LogOfContact[contact]], c.Line, contact});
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
    std::sort(judged.begin(), judged.end(), [](const TJudged& a, const TJudged& b) {
      return std::tie(a.First, a.Second, a.FileRank, a.Line) <
             std::tie(b.First, b.Second, b.FileRank, b.Line);
    });
    std::vector<TContactIndex> order(judged.size());
    for (std::size_t k = 0; k < judged.size(); ++k) {
      order[k] = judged[k].Contact;
    }
    judged = {};

    // Every left-over's candidates, found at once on all threads, in blocks of the order.
    constexpr std::size_t kBlock = 4096;
    const std::size_t blocks = (order.size() + kBlock - 1) / kBlock;
    std::vector<std::vector<std::uint32_t>> blockStarts(blocks);
    std::vector<std::vector<TCandidate>> blockCandidates(blocks);
    ParallelFor(blocks, threads_, [&](unsigned, std::size_t block) {
      std::vector<TCandidate> found;
      const std::size_t end = std::min(order.size(), (block + 1) * kBlock);
      for (std::size_t k = block * kBlock; k < end; ++k) {
        blockStarts[block].push_back(static_cast<std::uint32_t>(blockCandidates[block].size()));
        CandidatesOf(order[k], found);
        blockCandidates[block].insert(blockCandidates[block].end(), found.begin(), found.end());
      }
      blockStarts[block].push_back(static_cast<std::uint32_t>(blockCandidates[block].size()));
    });
    auto candidates = [&](std::size_t k) {
      const std::vector<std::uint32_t>& starts = blockStarts[k / kBlock];
      const std::vector<TCandidate>& all = blockCandidates[k / kBlock];
      return std::span(all).subspan(starts[k % kBlock],
                                    starts[k % kBlock + 1] - starts[k % kBlock]);
    };

    // Judged one after another: the first candidate still free is taken.
    for (std::size_t k = 0; k < order.size(); ++k) {
      const TContactIndex contact = order[k];
      if (result_.Partners[contact] != kNoContact) {
        continue;
      }
      for (const TCandidate& candidate : candidates(k)) {
        if (result_.Partners[candidate.Contact] == kNoContact) {
          PairOneEditOff(contact, candidate);
          break;
        }
      }
    }

    // Where a left-over had more than one candidate, it and they could have been read otherwise;
    // the relation is the same both ways, so each such one is met from its own side too.
    // How many candidates each has, as far as it matters: none, one, or more.
    std::vector<std::uint8_t> degree(result_.Classes.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      degree[order[k]] = static_cast<std::uint8_t>(std::min<std::size_t>(candidates(k).size(), 2));
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
      const std::span<const TCandidate> found = candidates(k);
      if (found.size() < 2) {
        continue;
      }
      const TContactIndex contact = order[k];
      for (const TCandidate& candidate : found) {
        Mark(contact, TCrossCheck::kContested);
        Mark(candidate.Contact, TCrossCheck::kContested);
        AddReading(contact, ReadingWith(contact, candidate));
        // The candidate's own reading with this contact: the same pairing seen from its side.
        AddReading(
            candidate.Contact,
            ReadingWith(candidate.Contact, {contact, candidate.Pairing == TPairing::kTheyBustedMine
                                                         ? TPairing::kIBustedTheirs
                                                         : TPairing::kTheyBustedMine}));
      }
      if (std::all_of(found.begin(), found.end(),
                      [&](const TCandidate& candidate) { return degree[candidate.Contact] > 1; })) {
        MayLoseAll(contact);
      }
      for (const TCandidate& candidate : found) {
        if (degree[candidate.Contact] == 1) {
          MayLoseAll(candidate.Contact);
        }
      }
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
    } else {
      result_.Classes[contact] = TContactClass::kBustedCall;
      result_.Classes[other] = ExchangeClass(other, contact);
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

  // --- step 3 and the classes of the rest ------------------------------------------------------

  // What a matchable contact is when nothing pairs it.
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
    if (logs >= 2 && logs >= rules.MinAppearances) {
      counts = true;
      return TContactClass::kNoLogCounted;
    }
    counts = logs == 1 && rules.CountUniques && rules.MinAppearances <= 1;
    unknown = known_ != nullptr && !known_->Contains(text_[c.WorkedCall]);
    return TContactClass::kUnique;
  }

  void ClassLeftOvers() {
    ParallelFor(logs_.size(), threads_, [&](unsigned, std::size_t log) {
      if (stationOfLog_[log] == kNoStation) {
        for (TContactIndex contact = result_.LogStart[log]; contact < result_.LogStart[log + 1];
             ++contact) {
          result_.Classes[contact] = TContactClass::kInvalid;
        }
        return;
      }
      for (TContactIndex contact = result_.LogStart[log]; contact < result_.LogStart[log + 1];
           ++contact) {
        const TContact& c = ContactAt(contact);
        if (c.State == TContactState::kInvalid) {
          result_.Classes[contact] = TContactClass::kInvalid;
        } else if (c.State == TContactState::kDupe) {
          result_.Classes[contact] = TContactClass::kDupe;
        } else if (const TContactIndex partner = result_.Partners[contact]; partner != kNoContact) {
          const TContactClass contactClass = result_.Classes[contact];
          if (contactClass == TContactClass::kConfirmed) {
            Mark(contact, TCrossCheck::kCounts);
          }
          if (contactClass != TContactClass::kBustedCall &&
              result_.Classes[partner] == TContactClass::kBustedCall) {
            Mark(contact, TCrossCheck::kCallBustedThere);
          }
        } else {
          bool counts = false;
          bool unknown = false;
          result_.Classes[contact] = UnpairedClass(contact, counts, unknown);
          if (counts) {
            Mark(contact, TCrossCheck::kCounts);
          }
          if (unknown) {
            Mark(contact, TCrossCheck::kUnknownCall);
          }
          if (c.WorkedCall == OwnCall(contact)) {
            Mark(contact, TCrossCheck::kOwnCall);
          }
        }
      }
    });
  }

  // Each contested contact's readings: the one taken, what could have paired it, and none at all
  // where it could have lost every candidate; in the order of their classes, then of the files
  // and lines of the contacts matched.
  void FinishReadings() {
    for (const TContactIndex contact : mayLoseAll_) {
      bool counts = false;
      bool unknown = false;
      result_.Readings[contact].push_back({UnpairedClass(contact, counts, unknown), kNoContact});
    }
    for (auto& [contact, readings] : result_.Readings) {
      readings.push_back({result_.Classes[contact], result_.Partners[contact]});
      auto key = [&](const TReading& reading) {
        return reading.Partner == kNoContact
                   ? std::make_tuple(reading.Class, std::uint32_t{0}, std::uint32_t{0})
                   : std::make_tuple(reading.Class,
                                     fileRank_[result_.LogOfContact[reading.Partner]] + 1,
                                     ContactAt(reading.Partner).Line);
      };
      std::sort(readings.begin(), readings.end(),
                [&](const TReading& a, const TReading& b) { return key(a) < key(b); });
      readings.erase(std::unique(readings.begin(), readings.end()), readings.end());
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

  std::vector<std::uint32_t> logOf_;     // by contact
  std::vector<std::string_view> text_;   // by name id
  std::vector<std::uint32_t> fileRank_;  // by log: its place among the file names
  std::vector<TStation> stations_;       // in the order of their calls
  std::vector<std::uint32_t> stationOfLog_;
  std::vector<std::uint32_t> stationOfCall_;  // by name id
  std::vector<std::vector<TEntry>> left_;     // by station, its left-overs of step 1 that may pair
  std::unordered_map<TNameId, std::vector<std::uint32_t>> nearStations_;
  std::mutex readingsMutex_;
  std::vector<TContactIndex> mayLoseAll_;  // contested contacts that could end with no partner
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
