// The classes' names as crosscheck.json writes them, and the penalty each class is counted under.
#include "scoring/crosscheck/contact_class.h"

namespace logwer {

std::string_view ContactClassName(TContactClass contactClass) {
  switch (contactClass) {
    case TContactClass::kConfirmed:
      return "confirmed";
    case TContactClass::kBustedExchange:
      return "busted-exchange";
    case TContactClass::kBustedCall:
      return "busted-call";
    case TContactClass::kNotInLog:
      return "nil";
    case TContactClass::kUnique:
      return "unique";
    case TContactClass::kNoLogCounted:
      return "nolog-counted";
    case TContactClass::kDupe:
      return "dupe";
    case TContactClass::kInvalid:
      return "invalid";
  }
  return {};
}

std::optional<TErrorClass> PenaltyClassOf(TContactClass contactClass) {
  switch (contactClass) {
    case TContactClass::kConfirmed:
    case TContactClass::kNoLogCounted:
      return std::nullopt;
    case TContactClass::kBustedExchange:
      return TErrorClass::kBustedExchange;
    case TContactClass::kBustedCall:
      return TErrorClass::kBustedCall;
    case TContactClass::kNotInLog:
      return TErrorClass::kNotInLog;
    case TContactClass::kUnique:
      return TErrorClass::kUnique;
    case TContactClass::kDupe:
      return TErrorClass::kDupe;
    case TContactClass::kInvalid:
      return TErrorClass::kInvalid;
  }
  return std::nullopt;
}

}  // namespace logwer
