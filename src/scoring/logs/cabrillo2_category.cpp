// The words of Cabrillo 2's CATEGORY: tag and the Cabrillo 3 tags each stands for.
#include "scoring/logs/cabrillo2_category.h"

#include <array>

#include "checking/text/ascii_text.h"
#include "scoring/definition/cabrillo_band.h"

namespace logwer {

namespace {

struct TWord {
  std::string_view Word;
  std::array<std::pair<std::string_view, std::string_view>, 2> Tags;
};

constexpr std::string_view kOperator = "CATEGORY-OPERATOR";
constexpr std::string_view kTransmitter = "CATEGORY-TRANSMITTER";
constexpr std::string_view kStation = "CATEGORY-STATION";

constexpr TWord kWords[] = {
    {"SINGLE-OP", {{{kOperator, "SINGLE-OP"}, {}}}},
    {"SINGLE-OP-ASSISTED", {{{kOperator, "SINGLE-OP"}, {"CATEGORY-ASSISTED", "ASSISTED"}}}},
    {"SINGLE-OP-PORTABLE", {{{kOperator, "SINGLE-OP"}, {kStation, "PORTABLE"}}}},
    {"MULTI-ONE", {{{kOperator, "MULTI-OP"}, {kTransmitter, "ONE"}}}},
    {"MULTI-TWO", {{{kOperator, "MULTI-OP"}, {kTransmitter, "TWO"}}}},
    {"MULTI-MULTI", {{{kOperator, "MULTI-OP"}, {kTransmitter, "UNLIMITED"}}}},
    {"MULTI-UNLIMITED", {{{kOperator, "MULTI-OP"}, {kTransmitter, "UNLIMITED"}}}},
    {"MULTI-LIMITED", {{{kOperator, "MULTI-OP"}, {kTransmitter, "LIMITED"}}}},
    {"CHECKLOG", {{{kOperator, "CHECKLOG"}, {}}}},
    {"SWL", {{{kOperator, "SWL"}, {}}}},
    {"ROVER", {{{kStation, "ROVER"}, {}}}},
    {"SCHOOL-CLUB", {{{kStation, "SCHOOL"}, {}}}},
    {"HIGH", {{{"CATEGORY-POWER", "HIGH"}, {}}}},
    {"LOW", {{{"CATEGORY-POWER", "LOW"}, {}}}},
    {"QRP", {{{"CATEGORY-POWER", "QRP"}, {}}}},
    {"CW", {{{"CATEGORY-MODE", "CW"}, {}}}},
    {"SSB", {{{"CATEGORY-MODE", "SSB"}, {}}}},
    {"RTTY", {{{"CATEGORY-MODE", "RTTY"}, {}}}},
    {"FM", {{{"CATEGORY-MODE", "FM"}, {}}}},
    {"DIGI", {{{"CATEGORY-MODE", "DIGI"}, {}}}},
    {"MIXED", {{{"CATEGORY-MODE", "MIXED"}, {}}}},
    {"ALL", {{{"CATEGORY-BAND", "ALL"}, {}}}},
    {"LIMITED", {{{"CATEGORY-BAND", "LIMITED"}, {}}}},
};

}  // namespace

std::vector<std::pair<std::string, std::string>> Cabrillo3Categories(std::string_view value) {
  std::vector<std::pair<std::string, std::string>> tags;
  auto add = [&tags](std::string_view tag, std::string_view tagValue) {
    for (const auto& [known, _] : tags) {
      if (known == tag) {
        return;  // the first word of a kind says it
      }
    }
    tags.emplace_back(tag, tagValue);
  };
  std::size_t at = 0;
  while (at < value.size()) {
    while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) {
      ++at;
    }
    std::size_t end = at;
    while (end < value.size() && value[end] != ' ' && value[end] != '\t') {
      ++end;
    }
    if (end == at) {
      break;
    }
    const std::string word = UpperCased(value.substr(at, end - at));
    at = end;
    bool known = false;
    for (const TWord& entry : kWords) {
      if (entry.Word == word) {
        known = true;
        for (const auto& [tag, tagValue] : entry.Tags) {
          if (!tag.empty()) {
            add(tag, tagValue);
          }
        }
      }
    }
    if (!known && BandNamed(word)) {
      add("CATEGORY-BAND", word);
    }
  }
  return tags;
}

}  // namespace logwer
