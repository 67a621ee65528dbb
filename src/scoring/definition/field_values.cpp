// A field's value as it compares: the number of a serial, the upper case of a letter code, the
// first of its equivalents.
#include "scoring/definition/field_values.h"

#include <algorithm>
#include <cstdint>

#include "checking/text/ascii_text.h"

namespace logwer {

bool FieldTakes(const TExchangeField& field, std::string_view value) {
  if (field.Matcher && !field.Matcher->Matches(value)) {
    return false;
  }
  if (!field.ValuesBeyondMatcher) {
    return true;
  }
  // The values are upper-case and sorted; compared with the value upper-cased.
  const auto found =
      std::lower_bound(field.Values.begin(), field.Values.end(), value,
                       [](const std::string& listed, std::string_view wanted) {
                         const std::size_t common = std::min(listed.size(), wanted.size());
                         for (std::size_t i = 0; i < common; ++i) {
                           const auto a = static_cast<unsigned char>(listed[i]);
                           const auto b = static_cast<unsigned char>(AsciiUpper(wanted[i]));
                           if (a != b) {
                             return a < b;
                           }
                         }
                         return listed.size() < wanted.size();
                       });
  return found != field.Values.end() && SameIgnoringCase(*found, value);
}

std::string_view Canonical(const TExchangeField& field, std::string_view compared) {
  for (const std::vector<std::string>& group : field.Equivalents) {
    if (std::find(group.begin(), group.end(), compared) != group.end()) {
      return group.front();
    }
  }
  return compared;
}

std::string ComparedText(const TExchangeField& field, std::string_view value) {
  switch (field.Compare) {
    case TCompareRule::kIgnore:
      return {};
    case TCompareRule::kNumber: {
      std::uint64_t number = 0;
      for (const char c : value) {
        number =
            std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - '0'), 0xFFFFFFFEu);
      }
      return std::to_string(number);
    }
    case TCompareRule::kIgnoreCase:
      return std::string(Canonical(field, UpperCased(value)));
    case TCompareRule::kExact:
      break;
  }
  return std::string(Canonical(field, value));
}

}  // namespace logwer
