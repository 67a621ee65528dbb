// What the cross-check makes of a contact, and what each class costs the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "scoring/definition/contest_definition.h"

namespace logwer {

// What the cross-check makes of a contact:
// - confirmed: the other station's log holds it, and the exchange was copied right;
// - busted exchange: the other log holds it, but a compared field was copied wrong;
// - busted call: the other log holds it, but with this log's station one edit off from the call
//   logged here (this side miscopied the other's call);
// - not in log: the other station sent a log that does not hold it;
// - unique: the other station sent no log and too few logs show it;
// - no log, counted: the other station sent no log, but enough logs show it;
// - dupe and invalid: taken out by the check of the log itself, before any matching.
enum class TContactClass : std::uint8_t {
  kConfirmed,
  kBustedExchange,
  kBustedCall,
  kNotInLog,
  kUnique,
  kNoLogCounted,
  kDupe,
  kInvalid,
};
inline constexpr int kContactClassCount = static_cast<int>(TContactClass::kInvalid) + 1;

// The class's name in crosscheck.json: confirmed, busted-exchange, busted-call, nil, unique,
// nolog-counted, dupe, invalid.
std::string_view ContactClassName(TContactClass contactClass);

// The class's penalty in the definition's [penalties]; none for the classes that count.
std::optional<TErrorClass> PenaltyClassOf(TContactClass contactClass);

}  // namespace logwer
