// The pairs of slots compared, worked out once from the definition, and two contacts compared by
// them.
#include "scoring/crosscheck/exchange_comparison.h"

#include <algorithm>

namespace logwer {

namespace {

// A field whose values never count: compared "ignore", or a choice of such fields only.
bool NeverCompared(const TContestDefinition& definition, std::size_t field) {
  const TExchangeField& exchange = definition.Fields[field];
  if (!exchange.IsChoice()) {
    return exchange.Compare == TCompareRule::kIgnore;
  }
  return std::all_of(exchange.Choices.begin(), exchange.Choices.end(),
                     [&](const TFieldChoice& choice) {
                       return definition.Fields[choice.Field].Compare == TCompareRule::kIgnore;
                     });
}

}  // namespace

TExchangeComparison::TExchangeComparison(const TContestDefinition& definition)
    : sentSlots_(definition.Layout.Sent.size()) {
  const std::vector<std::size_t>& sent = definition.Layout.Sent;
  const std::vector<std::size_t>& received = definition.Layout.Received;
  for (std::size_t r = 0; r < received.size(); ++r) {
    const auto at = std::find(sent.begin(), sent.end(), received[r]);
    if (at != sent.end() && !NeverCompared(definition, received[r])) {
      compared_.push_back({r, static_cast<std::size_t>(at - sent.begin())});
    }
  }
}

bool TExchangeComparison::Differs(const TPair& pair, const TContactList& receiver, std::size_t r,
                                  const TContactList& sender, std::size_t s) const {
  const std::size_t receivedSlot = r * receiver.Slots + sentSlots_ + pair.Received;
  const std::size_t sentSlot = s * sender.Slots + pair.Sent;
  // A value a refused line does not give is unknown, not different.
  if (receiver.Keys[receivedSlot] == kNoKey || sender.Keys[sentSlot] == kNoKey) {
    return false;
  }
  return receiver.Keys[receivedSlot] != sender.Keys[sentSlot] ||
         receiver.Choices[receivedSlot] != sender.Choices[sentSlot];
}

std::vector<std::size_t> TExchangeComparison::Differences(const TContactList& receiver,
                                                          std::size_t r, const TContactList& sender,
                                                          std::size_t s) const {
  std::vector<std::size_t> differences;
  for (const TPair& pair : compared_) {
    if (Differs(pair, receiver, r, sender, s)) {
      differences.push_back(pair.Received);
    }
  }
  return differences;
}

bool TExchangeComparison::Same(const TContactList& receiver, std::size_t r,
                               const TContactList& sender, std::size_t s) const {
  return std::none_of(compared_.begin(), compared_.end(),
                      [&](const TPair& pair) { return Differs(pair, receiver, r, sender, s); });
}

}  // namespace logwer
