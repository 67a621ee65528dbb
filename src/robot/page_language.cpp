// The page's language from ?lang= or from the weights of Accept-Language.
#include "robot/page_language.h"

#include <charconv>

#include "checking/text/ascii_text.h"
#include "robot/trimmed_text.h"

namespace logwer {

namespace {

// The weight of a language range: its q parameter in thousandths, 1000 without one; 0 when the
// parameter cannot be read.
int WeightOf(std::string_view parameters) {
  while (!parameters.empty()) {
    const std::size_t semicolon = parameters.find(';');
    const std::string_view parameter = Trimmed(parameters.substr(0, semicolon));
    parameters =
        semicolon == std::string_view::npos ? std::string_view() : parameters.substr(semicolon + 1);
    if (parameter.size() < 2 || !SameIgnoringCase(parameter.substr(0, 2), "q=")) {
      continue;
    }
    const std::string_view value = parameter.substr(2);
    double weight = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), weight);
    if (error != std::errc() || end != value.data() + value.size() || weight < 0 || weight > 1) {
      return 0;
    }
    return static_cast<int>(weight * 1000 + 0.5);
  }
  return 1000;
}

// Whether a language range names the language: "pl", "pl-PL", "PL".
bool Names(std::string_view range, std::string_view language) {
  return range.size() >= language.size() &&
         SameIgnoringCase(range.substr(0, language.size()), language) &&
         (range.size() == language.size() || range[language.size()] == '-');
}

}  // namespace

TLanguage PageLanguage(std::string_view query, std::string_view acceptLanguage) {
  if (SameIgnoringCase(query, "en")) {
    return TLanguage::kEnglish;
  }
  if (SameIgnoringCase(query, "pl")) {
    return TLanguage::kPolish;
  }
  // The first of the heaviest of the two; Polish when the browser names neither.
  int polish = 0;
  int english = 0;
  int place = 0;
  int polishPlace = 0;
  int englishPlace = 0;
  while (!acceptLanguage.empty()) {
    const std::size_t comma = acceptLanguage.find(',');
    const std::string_view item = acceptLanguage.substr(0, comma);
    acceptLanguage =
        comma == std::string_view::npos ? std::string_view() : acceptLanguage.substr(comma + 1);
    const std::size_t semicolon = item.find(';');
    const std::string_view range = Trimmed(item.substr(0, semicolon));
    const int weight =
        semicolon == std::string_view::npos ? 1000 : WeightOf(item.substr(semicolon + 1));
    ++place;
    if (Names(range, "pl") && weight > polish) {
      polish = weight;
      polishPlace = place;
    } else if (Names(range, "en") && weight > english) {
      english = weight;
      englishPlace = place;
    }
  }
  const bool preferEnglish =
      english > polish || (english == polish && english > 0 && englishPlace < polishPlace);
  return preferEnglish ? TLanguage::kEnglish : TLanguage::kPolish;
}

}  // namespace logwer
