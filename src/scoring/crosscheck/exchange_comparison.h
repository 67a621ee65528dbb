// What one station copied compared with what the other says it sent, field by field.
#pragma once

#include <cstddef>
#include <vector>

#include "scoring/definition/contest_definition.h"
#include "scoring/logs/parsed_log.h"

namespace logwer {

// What one station copied against what the other says it sent. A received field is compared
// with the sent field of the same name, by the field's compare rule (the keys of parsed_log.h
// hold it); a field sent but never received, or compared "ignore", is not compared, nor is a value
// a line the log refuses does not give (kNoKey). A choice field matches only when both sides
// chose the same of its fields, with the same value.
class TExchangeComparison {
 public:
  explicit TExchangeComparison(const TContestDefinition& definition);

  // The received slots (counted among the received fields) where what receiver logged as its
  // contact r received differs from what sender's contact s says it sent; empty when the exchange
  // was copied right.
  std::vector<std::size_t> Differences(const TContactList& receiver, std::size_t r,
                                       const TContactList& sender, std::size_t s) const;
  bool Same(const TContactList& receiver, std::size_t r, const TContactList& sender,
            std::size_t s) const;
  // Whether any field is compared at all.
  bool ComparesAny() const { return !compared_.empty(); }

 private:
  struct TPair {
    std::size_t Received = 0;  // among the received slots
    std::size_t Sent = 0;      // among the sent slots
  };
  bool Differs(const TPair& pair, const TContactList& receiver, std::size_t r,
               const TContactList& sender, std::size_t s) const;

  std::vector<TPair> compared_;
  std::size_t sentSlots_ = 0;
};

}  // namespace logwer
