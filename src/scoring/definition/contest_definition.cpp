// The look-ups a definition answers often: a category tag by name, and whether choices depend on
// where the sender is.
#include "scoring/definition/contest_definition.h"

#include <algorithm>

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

bool TContestDefinition::ReadingNeedsPlaces() const {
  return ChoicesDependOnPlace() ||
         std::any_of(Fields.begin(), Fields.end(),
                     [](const TExchangeField& field) { return field.SentBy.has_value(); });
}

std::vector<std::pair<std::size_t, std::uint8_t>> TContestDefinition::SlotsOf(std::size_t field,
                                                                              bool received) const {
  std::vector<std::pair<std::size_t, std::uint8_t>> slots;
  const std::vector<std::size_t>& side = received ? Layout.Received : Layout.Sent;
  const std::size_t first = received ? Layout.Sent.size() : 0;
  for (std::size_t s = 0; s < side.size(); ++s) {
    if (side[s] == field) {
      slots.emplace_back(first + s, std::uint8_t{0});
    }
    const std::vector<TFieldChoice>& choices = Fields[side[s]].Choices;
    for (std::size_t c = 0; c < choices.size(); ++c) {
      if (choices[c].Field == field) {
        slots.emplace_back(first + s, static_cast<std::uint8_t>(c));
      }
    }
  }
  return slots;
}

}  // namespace logwer
