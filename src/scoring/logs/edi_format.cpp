// Reading the lines of an EDI (REG1TEST) log.
#include "scoring/logs/edi_format.h"

#include <algorithm>
#include <vector>

#include "checking/text/ascii_text.h"
#include "scoring/definition/utc_minute.h"
#include "scoring/logs/band_of_megahertz.h"

namespace logwer {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsTrimmedByte(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsTrimmedByte(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

int Digits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!IsDecimalDigit(c)) {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

// The words of a section, split at blanks, hyphens, slashes and the like, upper-cased.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    const char upper = AsciiUpper(c);
    if (IsAsciiUpperLetter(upper) || IsDecimalDigit(upper)) {
      word += upper;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) {
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

bool OpensEdiLog(std::string_view line) {
  line = Trimmed(line);
  return line.size() >= 10 && SameIgnoringCase(line.substr(0, 10), "[REG1TEST;");
}

std::optional<TEdiSection> EdiSectionOf(std::string_view line) {
  line = Trimmed(line);
  if (line.size() < 3 || line.front() != '[' || line.back() != ']') {
    return std::nullopt;
  }
  const std::string_view inside = line.substr(1, line.size() - 2);
  const std::size_t semicolon = inside.find(';');
  TEdiSection section;
  section.Name = Trimmed(inside.substr(0, semicolon));
  section.Argument = semicolon == std::string_view::npos ? std::string_view()
                                                         : Trimmed(inside.substr(semicolon + 1));
  if (section.Name.empty() || !std::all_of(section.Name.begin(), section.Name.end(), [](char c) {
        return IsAsciiUpperLetter(AsciiUpper(c)) || IsDecimalDigit(c);
      })) {
    return std::nullopt;
  }
  return section;
}

std::optional<TEdiHeaderLine> EdiHeaderLineOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view key = Trimmed(line.substr(0, equals));
  if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) {
        return IsAsciiUpperLetter(AsciiUpper(c)) || IsDecimalDigit(c);
      })) {
    return std::nullopt;
  }
  return TEdiHeaderLine{key, Trimmed(line.substr(equals + 1))};
}

std::optional<std::array<std::string_view, kEdiRecordColumns>> EdiRecordOf(std::string_view line) {
  std::array<std::string_view, kEdiRecordColumns> columns{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t semicolon = line.find(';', start);
    const std::string_view column = Trimmed(line.substr(
        start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start));
    if (count < kEdiRecordColumns) {
      columns[count] = column;
    } else if (count > kEdiRecordColumns || !column.empty()) {
      return std::nullopt;  // a column beyond the last, other than one empty one
    }
    ++count;
    if (semicolon == std::string_view::npos) {
      break;
    }
    start = semicolon + 1;
  }
  if (count <= static_cast<std::size_t>(TEdiRecordColumn::kReceivedLocator)) {
    return std::nullopt;
  }
  return columns;
}

std::optional<std::int64_t> EdiMidnight(std::string_view date) {
  if (date.size() != 6 || Digits(date) < 0) {
    return std::nullopt;
  }
  const int yy = Digits(date.substr(0, 2));
  return UtcMinute(yy < 70 ? 2000 + yy : 1900 + yy, Digits(date.substr(2, 2)),
                   Digits(date.substr(4, 2)), 0, 0);
}

std::optional<int> EdiMinuteOfDay(std::string_view time) {
  if (time.size() != 4 || Digits(time) < 0) {
    return std::nullopt;
  }
  const int hour = Digits(time.substr(0, 2));
  const int minute = Digits(time.substr(2, 2));
  if (hour > 23 || minute > 59) {
    return std::nullopt;
  }
  return hour * 60 + minute;
}

TEdiMode EdiModeOf(std::string_view code) {
  if (code.empty() || code == "0") {
    return {true, std::nullopt};
  }
  if (code.size() != 1 || !IsDecimalDigit(code[0])) {
    return {};
  }
  constexpr TMode kModes[] = {TMode::kPH, TMode::kPH, TMode::kCW, TMode::kPH, TMode::kCW,
                              TMode::kPH, TMode::kFM, TMode::kRY, TMode::kDG, TMode::kDG};
  return {true, kModes[code[0] - '0']};
}

std::optional<TCabrilloBand> EdiBandOf(std::string_view band) {
  return BandOfMegahertzText(band);
}

std::string EdiSectionCategory(std::string_view section) {
  const std::vector<std::string> words = Words(section);
  const auto has = [&](std::initializer_list<std::string_view> wanted) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
      return std::find(wanted.begin(), wanted.end(), word) != wanted.end();
    });
  };
  const std::string joined = [&] {
    std::string all;
    for (const std::string& word : words) {
      all += word;
    }
    return all;
  }();
  if (has({"CHECK", "CHECKLOG", "CONTROL"})) {
    return "CHECKLOG";
  }
  if (has({"6H", "6HOURS", "6HRS"}) || joined.find("6HOUR") != std::string::npos) {
    return "6-HOURS";
  }
  if (has({"MULTI", "MULTIOP", "MO", "M", "MULTIOPERATOR"})) {
    return "MULTI-OP";
  }
  if (has({"SINGLE", "SINGLEOP", "SO", "S", "SINGLEOPERATOR"})) {
    return "SINGLE-OP";
  }
  return UpperCased(Trimmed(section));
}

}  // namespace logwer
