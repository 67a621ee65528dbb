// The look-ups a definition answers often: a category tag by name, and whether choices depend on
// where the sender is.
#include "scoring/definition/contest_definition.h"

namespace logwer {

const TCategoryTag* TContestDefinition::CategoryTag(std::string_view tag) const {
  for (const TCategoryTag& category : Categories) {
    if (category.Tag == tag) {
      return &category;
    }
  }
  return nullptr;
}

bool TContestDefinition::ChoicesDependOnPlace() const {
  for (const TExchangeField& field : Fields) {
    for (const TFieldChoice& choice : field.Choices) {
      if (!choice.When.Empty() || (choice.Unless && !choice.Unless->Empty())) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace logwer
