#include "scoring/cross_check.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <tuple>

#include "scoring/call_edits.h"
#include "scoring/exchange_comparison.h"
#include "scoring/parallel_for.h"

namespace logwer {

std::size_t TCrossCheck::LogOf(TContactIndex contact) const {
  return static_cast<std::size_t>(std::upper_bound(LogStart.begin(), LogStart.end(), contact) -
                                  LogStart.begin()) -
         1;
}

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
    result_.Marks.assign(total, 0);
    logOf_.resize(total);
    for (std::uint32_t log = 0; log < logs_.size(); ++log) {
      std::fill(logOf_.begin() + result_.LogStart[log], logOf_.begin() + result_.LogStart[log + 1],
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
    const std::uint32_t log = logOf_[contact];
    return logs_[log].Contacts.Contacts[contact - result_.LogStart[log]];
  }
  std::size_t Within(TContactIndex contact) const {
    return contact - result_.LogStart[logOf_[contact]];
  }
  const TContactList& ListOf(TContactIndex contact) const {
    return logs_[logOf_[contact]].Contacts;
  }
  std::uint32_t StationOf(TContactIndex contact) const { return stationOfLog_[logOf_[contact]]; }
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

  // A station's contacts by the call they worked, band, mode (where it counts) and time; ties
  // by the mode, then by what is left of the contact's place (file, line), which only two logs
  // of one call can need.
  bool ExactOrder(TContactIndex a, TContactIndex b) const {
    const TContact& x = ContactAt(a);
    const TContact& y = ContactAt(b);
    return std::make_tuple(x.WorkedCall, x.Band, ModeKey(x), x.Minute, x.Mode, fileRank_[logOf_[a]],
                           x.Line) < std::make_tuple(y.WorkedCall, y.Band, ModeKey(y), y.Minute,
                                                     y.Mode, fileRank_[logOf_[b]], y.Line);
  }

  void MatchExactly() {
    exact_.resize(stations_.size());
    const auto shown = std::make_unique<std::atomic<std::uint32_t>[]>(text_.size());
    ParallelFor(stations_.size(), threads_, [&](unsigned, std::size_t s) {
      std::vector<TContactIndex>& index = exact_[s];
      std::vector<TNameId> worked;
      ForEachContact(stations_[s], [&](TContactIndex contact) {
        const TContact& c = ContactAt(contact);
        if (c.WorkedCall != kNoName) {
          worked.push_back(c.WorkedCall);
        }
        if (Matchable(contact) && StationCalled(c.WorkedCall) != kNoStation) {
          index.push_back(contact);
        }
      });
      std::sort(index.begin(), index.end(),
                [this](TContactIndex a, TContactIndex b) { return ExactOrder(a, b); });
      // Every line that names a call shows it, whatever became of the line.
      std::sort(worked.begin(), worked.end());
      worked.erase(std::unique(worked.begin(), worked.end()), worked.end());
      for (const TNameId call : worked) {
        shown[call].fetch_add(1, std::memory_order_relaxed);
      }
    });
    for (TNameId call = 1; call < text_.size(); ++call) {
      if (const std::uint32_t count = shown[call].load(); count != 0) {
        if (StationCalled(call) == kNoStation) {
          result_.Appearances[call] = count;
        }
      }
    }
    ParallelFor(stations_.size(), threads_, [&](unsigned, std::size_t s) { MatchStation(s); });
  }

  // The run of a station's index with one worked call, band and mode.
  std::pair<std::size_t, std::size_t> RunAt(const std::vector<TContactIndex>& index,
                                            std::size_t from) const {
    const TContact& first = ContactAt(index[from]);
    std::size_t end = from + 1;
    while (end < index.size()) {
      const TContact& c = ContactAt(index[end]);
      if (c.WorkedCall != first.WorkedCall || c.Band != first.Band ||
          ModeKey(c) != ModeKey(first)) {
        break;
      }
      ++end;
    }
    return {from, end};
  }

  // Each pair of stations is matched once, by the first of the two in the order of calls.
  void MatchStation(std::size_t s) {
    const std::vector<TContactIndex>& index = exact_[s];
    for (std::size_t from = 0; from < index.size();) {
      const auto [begin, end] = RunAt(index, from);
      from = end;
      const TContact& first = ContactAt(index[begin]);
      const std::uint32_t w = StationCalled(first.WorkedCall);
      if (w <= s) {
        continue;
      }
      const std::vector<TContactIndex>& theirs = exact_[w];
      const TNameId call = stations_[s].Call;
      const auto key = std::make_tuple(call, first.Band, ModeKey(first));
      const auto low = std::partition_point(theirs.begin(), theirs.end(), [&](TContactIndex c) {
        const TContact& x = ContactAt(c);
        return std::make_tuple(x.WorkedCall, x.Band, ModeKey(x)) < key;
      });
      auto high = low;
      while (high != theirs.end()) {
        const TContact& x = ContactAt(*high);
        if (std::make_tuple(x.WorkedCall, x.Band, ModeKey(x)) != key) {
          break;
        }
        ++high;
      }
      if (low != high) {
        MatchGroup({index.begin() + static_cast<std::ptrdiff_t>(begin),
                    index.begin() + static_cast<std::ptrdiff_t>(end)},
                   {low, high});
      }
    }
  }

  std::uint32_t Apart(TContactIndex a, TContactIndex b) const {
    const std::uint32_t x = ContactAt(a).Minute;
    const std::uint32_t y = ContactAt(b).Minute;
    return x > y ? x - y : y - x;
  }

  void Match(TContactIndex a, TContactIndex b) {
    result_.Partners[a] = b;
    result_.Partners[b] = a;
    result_.Classes[a] = ExchangeClass(a, b);
    result_.Classes[b] = ExchangeClass(b, a);
  }

  // Matches the contacts of one station with another (ours) and of that one with it (theirs),
  // on one band and mode: every two within the tolerance are candidates, taken the nearest in
  // time first.
  void MatchGroup(std::span<const TContactIndex> ours, std::span<const TContactIndex> theirs) {
    if (ours.size() == 1 && theirs.size() == 1) {
      if (Apart(ours[0], theirs[0]) <= tolerance_) {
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
        const std::uint32_t apart = Apart(ours[i], theirs[j]);
        if (apart <= tolerance_) {
          pairs.push_back({apart, i, j});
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
      const TContactIndex our = ours[pair.Our];
      const TContactIndex their = theirs[pair.Their];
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
        MayLoseAll(ours[i]);
      }
    }
    for (std::size_t j = 0; j < theirs.size(); ++j) {
      if (theirContested[j] && std::all_of(pairs.begin(), pairs.end(), [&](const TPair& p) {
            return p.Their != j || ourDegree[p.Our] > 1;
          })) {
        MayLoseAll(theirs[j]);
      }
    }
  }

  // --- step 2: busted calls among the contacts left over ---------------------------------------

  // A station's left-over contacts by band, mode (where it counts) and time.
  bool TimeOrder(TContactIndex a, TContactIndex b) const {
    const TContact& x = ContactAt(a);
    const TContact& y = ContactAt(b);
    return std::make_tuple(x.Band, ModeKey(x), x.Minute, x.Mode, fileRank_[logOf_[a]], x.Line) <
           std::make_tuple(y.Band, ModeKey(y), y.Minute, y.Mode, fileRank_[logOf_[b]], y.Line);
  }

  bool LeftOver(TContactIndex contact) const {
    return Matchable(contact) && result_.Partners[contact] == kNoContact;
  }

  // The contacts of a station's left-overs on the band and mode of c within the tolerance of it.
  template <typename TVisit>
  void Near(std::uint32_t station, const TContact& c, TVisit visit) const {
    const std::vector<TContactIndex>& index = left_[station];
    const std::uint32_t from = c.Minute > tolerance_ ? c.Minute - tolerance_ : 0;
    const std::uint32_t to = c.Minute + tolerance_;
    const auto low = std::partition_point(index.begin(), index.end(), [&](TContactIndex i) {
      const TContact& x = ContactAt(i);
      return std::make_tuple(x.Band, ModeKey(x), x.Minute) <
             std::make_tuple(c.Band, ModeKey(c), from);
    });
    for (auto at = low; at != index.end(); ++at) {
      const TContact& x = ContactAt(*at);
      if (x.Band != c.Band || ModeKey(x) != ModeKey(c) || x.Minute > to) {
        break;
      }
      visit(*at);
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
    std::sort(found.begin(), found.end(), [&](const TCandidate& a, const TCandidate& b) {
      const TContact& x = ContactAt(a.Contact);
      const TContact& y = ContactAt(b.Contact);
      return std::make_tuple(a.Pairing, Apart(contact, a.Contact), StationOf(a.Contact), x.Minute,
                             x.Mode, fileRank_[logOf_[a.Contact]], x.Line) <
             std::make_tuple(b.Pairing, Apart(contact, b.Contact), StationOf(b.Contact), y.Minute,
                             y.Mode, fileRank_[logOf_[b.Contact]], y.Line);
    });
  }

  // Ranks of calls by their texts, for the order contacts are judged in.
  std::vector<std::uint32_t> CallRanks(const std::vector<TContactIndex>& contacts) const {
    std::vector<TNameId> calls;
    for (const TStation& station : stations_) {
      calls.push_back(station.Call);
    }
    for (const TContactIndex contact : contacts) {
      calls.push_back(ContactAt(contact).WorkedCall);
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

  void PairLeftOvers() {
    left_.resize(stations_.size());
    ParallelFor(stations_.size(), threads_, [&](unsigned, std::size_t s) {
      std::vector<TContactIndex>& index = left_[s];
      ForEachContact(stations_[s], [&](TContactIndex contact) {
        if (LeftOver(contact)) {
          index.push_back(contact);
        }
      });
      std::sort(index.begin(), index.end(),
                [this](TContactIndex a, TContactIndex b) { return TimeOrder(a, b); });
    });
    std::vector<TContactIndex> order;
    for (const std::vector<TContactIndex>& index : left_) {
      order.insert(order.end(), index.begin(), index.end());
    }
    if (order.empty()) {
      return;
    }
    FindNearStations(order);
    const std::vector<std::uint32_t> rank = CallRanks(order);
    std::sort(order.begin(), order.end(), [&](TContactIndex a, TContactIndex b) {
      const TContact& x = ContactAt(a);
      const TContact& y = ContactAt(b);
      return std::make_tuple(x.Minute, StationOf(a), rank[x.WorkedCall], x.Band, x.Mode,
                             fileRank_[logOf_[a]], x.Line) <
             std::make_tuple(y.Minute, StationOf(b), rank[y.WorkedCall], y.Band, y.Mode,
                             fileRank_[logOf_[b]], y.Line);
    });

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
    std::unordered_map<TContactIndex, std::uint32_t> degree;
    for (std::size_t k = 0; k < order.size(); ++k) {
      if (!candidates(k).empty()) {
        degree[order[k]] = static_cast<std::uint32_t>(candidates(k).size());
      }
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
    result_.Partners[contact] = other;
    result_.Partners[other] = contact;
    if (candidate.Pairing == TPairing::kTheyBustedMine) {
      result_.Classes[contact] = ExchangeClass(contact, other);
      result_.Classes[other] = TContactClass::kBustedCall;
    } else {
      result_.Classes[contact] = TContactClass::kBustedCall;
      result_.Classes[other] = ExchangeClass(other, contact);
    }
  }

  // For every call the left-overs worked, the stations with a log one edit from it.
  void FindNearStations(const std::vector<TContactIndex>& leftOvers) {
    std::vector<std::string_view> calls;
    for (const TStation& station : stations_) {
      calls.push_back(text_[station.Call]);
    }
    const TCallNeighbours neighbours(calls);
    std::vector<TNameId> worked;
    for (const TContactIndex contact : leftOvers) {
      worked.push_back(ContactAt(contact).WorkedCall);
    }
    std::sort(worked.begin(), worked.end());
    worked.erase(std::unique(worked.begin(), worked.end()), worked.end());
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
                   : std::make_tuple(reading.Class, fileRank_[logOf_[reading.Partner]] + 1,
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
  std::vector<std::uint32_t> stationOfCall_;       // by name id
  std::vector<std::vector<TContactIndex>> exact_;  // by station, for step 1
  std::vector<std::vector<TContactIndex>> left_;   // by station, the left-overs of step 1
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
