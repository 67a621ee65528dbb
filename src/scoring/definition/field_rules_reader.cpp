// The reading of a field's equivalent values and of the zone it is checked as.
#include "scoring/definition/field_rules_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "checking/text/ascii_text.h"
#include "scoring/definition/field_values.h"

namespace logwer::definition_keys {

void ReadEquivalents(const TDefinitionSource& source, const toml::node& node,
                     TExchangeField& field) {
  if (field.Compare != TCompareRule::kExact && field.Compare != TCompareRule::kIgnoreCase) {
    source.Fail(node, "field " + Quoted(field.Name) +
                          " is compared as a number or not at all: \"equivalent\" needs "
                          "compare = \"exact\" or \"ignore-case\"");
  }
  const auto* groups = node.as_array();
  if (groups == nullptr || groups->empty()) {
    source.Fail(node, "\"equivalent\" must be a list of lists of values, as [[\"KW\", \"1000\"]]");
  }
  std::vector<std::string> seen;
  for (const toml::node& groupNode : *groups) {
    if (!groupNode.is_array()) {
      source.Fail(groupNode, "each group of \"equivalent\" must be a list of values");
    }
    std::vector<std::string> group;
    for (const TTextItem& item : TextList(source, groupNode, "equivalent")) {
      const std::string value = FieldValue(source, item);
      if (!FieldTakes(field, value)) {
        source.Fail(item.Line, "the field " + Quoted(field.Name) + " never holds " +
                                   Quoted(item.Text) + ", which \"equivalent\" names");
      }
      // As the field compares it, before any equivalence is known.
      std::string compared = field.Compare == TCompareRule::kIgnoreCase ? UpperCased(value) : value;
      if (std::find(seen.begin(), seen.end(), compared) != seen.end()) {
        source.Fail(item.Line, "the value " + Quoted(item.Text) +
                                   " stands twice in \"equivalent\"; a value means one thing");
      }
      seen.push_back(compared);
      group.push_back(std::move(compared));
    }
    if (group.size() < 2) {
      source.Fail(groupNode, "a group of \"equivalent\" must name at least two values");
    }
    field.Equivalents.push_back(std::move(group));
  }
}

void ReadFieldCheck(const TDefinitionSource& source, const toml::node& node,
                    TExchangeField& field) {
  field.Check =
      OneOf<TFieldCheck>(source, node, "check",
                         {{"cq-zone", TFieldCheck::kCqZone}, {"itu-zone", TFieldCheck::kItuZone}});
  if (field.Compare != TCompareRule::kNumber) {
    source.Fail(node, "field " + Quoted(field.Name) +
                          " is checked as a zone, which is a number: it needs compare = "
                          "\"number\"");
  }
}

}  // namespace logwer::definition_keys
