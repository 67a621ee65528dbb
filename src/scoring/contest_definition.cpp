#include "scoring/contest_definition.h"

namespace logwer {

const TCategoryTag* TContestDefinition::CategoryTag(std::string_view tag) const {
  for (const TCategoryTag& category : Categories) {
    if (category.Tag == tag) {
      return &category;
    }
  }
  return nullptr;
}

}  // namespace logwer
