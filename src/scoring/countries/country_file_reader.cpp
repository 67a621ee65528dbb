// The reader of cty.dat's fields, alias lists and overrides, strict about each, since a misread
// country would move every score.
#include "scoring/countries/country_file_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "scoring/data_files/source_error.h"
#include "scoring/data_files/text_lines.h"

namespace logwer {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kAliasSeparators = ", \t";
constexpr int kHighestCqZone = 40;
constexpr int kHighestItuZone = 90;

// What may follow an alias, each written between its own two characters.
enum TOverride { ovCqZone, ovItuZone, ovPosition, ovContinent, ovOffset, ovCount };
constexpr std::string_view kOverrideOpenings = "([<{~";
constexpr std::string_view kOverrideClosings = ")]>}~";
constexpr std::array<const char*, ovCount> kOverrideNames = {"CQ zone", "ITU zone", "position",
                                                             "continent", "UTC offset"};

constexpr const char* kEntityLineShape =
    "a country line holds eight fields, each ended by ':' (name, CQ zone, ITU zone, continent, "
    "latitude, longitude, UTC offset, primary prefix)";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsCapitalOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z');
}

std::optional<std::uint8_t> ZoneIn(std::string_view text, int highest) {
  int zone = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, zone);
  if (text.empty() || error != std::errc() || stop != end || zone < 1 || zone > highest) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(zone);
}

std::string ZoneFault(const char* kind, std::string_view text, int highest) {
  return std::string(kind) + " " + Quoted(text) + " is not a number from 1 to " +
         std::to_string(highest);
}

std::optional<std::uint8_t> ContinentIn(std::string_view text) {
  const auto found = std::find(kContinentCodes.begin(), kContinentCodes.end(), text);
  if (found == kContinentCodes.end()) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(found - kContinentCodes.begin());
}

std::string ContinentFault(std::string_view text) {
  std::string message = "continent " + Quoted(text) + " is not one of ";
  for (std::size_t i = 0; i < kContinentCodes.size(); ++i) {
    if (i != 0) {
      message += ", ";
    }
    message += kContinentCodes[i];
  }
  return message;
}

// A number as cty.dat writes degrees and hours: "-12.43", "5", "+0.5".
bool IsDecimal(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  const std::size_t digits =
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsDigit));
  const std::size_t points = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
  return digits > 0 && points <= 1 && digits + points == text.size();
}

std::string NumberFault(const char* what, std::string_view text) {
  return std::string(what) + " " + Quoted(text) + " is not a number";
}

class TCountryFileReader {
 public:
  TCountryFileReader(std::string_view text, const std::string& fileName)
      : lines_(text), fileName_(fileName) {}

  TCountryFile Read() {
    std::string_view line;
    while (lines_.Next(line)) {
      if (inList_) {
        ReadListLine(line);
      } else if (!Trimmed(line).empty()) {
        ReadEntityLine(line);
      }
    }
    if (inList_) {
      throw ESourceError(fileName_, Entity().Line,
                         "the prefixes of " + Entity().Country + " are not ended by ';'");
    }
    if (file_.Entities.empty()) {
      throw ESourceError(fileName_, 0, "no country in the file");
    }
    return std::move(file_);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw ESourceError(fileName_, lines_.Number(), message);
  }

  TCountryEntity& Entity() { return file_.Entities.back(); }

  void ReadEntityLine(std::string_view line) {
    std::array<std::string_view, 8> fields;
    for (std::string_view& field : fields) {
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) {
        Fail(kEntityLineShape);
      }
      field = Trimmed(line.substr(0, colon));
      line.remove_prefix(colon + 1);
    }
    if (!Trimmed(line).empty()) {
      Fail(kEntityLineShape);
    }
    const auto [name, cq, itu, continent, latitude, longitude, offset, prefix] = fields;

    TCountryEntity entity;
    entity.Line = lines_.Number();
    entity.Country = name;
    if (entity.Country.empty()) {
      Fail("a country line without the country's name");
    }
    entity.Home.Entity = static_cast<std::uint32_t>(file_.Entities.size());
    entity.Home.CqZone = ZoneOrFail(cq, kOverrideNames[ovCqZone], kHighestCqZone, "");
    entity.Home.ItuZone = ZoneOrFail(itu, kOverrideNames[ovItuZone], kHighestItuZone, "");
    entity.Home.Continent = ContinentOrFail(continent, "");
    DecimalOrFail(latitude, "latitude", "");
    DecimalOrFail(longitude, "longitude", "");
    DecimalOrFail(offset, kOverrideNames[ovOffset], "");
    entity.WaeOnly = !prefix.empty() && prefix.front() == '*';
    const std::string_view primary = entity.WaeOnly ? prefix.substr(1) : prefix;
    // Primary prefixes may be written in lower case where they only name the entity ("3D2/c").
    const bool wellFormed =
        !primary.empty() && std::all_of(primary.begin(), primary.end(), [](char c) {
          return IsCapitalOrDigit(c) || c == '/' || (c >= 'a' && c <= 'z');
        });
    if (!wellFormed) {
      Fail("primary prefix " + Quoted(prefix) + " of " + entity.Country +
           " is not letters, digits and '/'");
    }
    entity.Prefix = primary;
    file_.Entities.push_back(std::move(entity));
    inList_ = true;
    aliasesBefore_ = file_.Aliases.size();
  }

  void ReadListLine(std::string_view line) {
    const std::size_t end = line.find(';');
    if (line.substr(0, end).find(':') != std::string_view::npos) {
      Fail("a ':' among the prefixes of " + Entity().Country +
           ": is the ';' that ends them missing?");
    }
    ReadAliases(line.substr(0, end));
    if (end == std::string_view::npos) {
      return;
    }
    if (!Trimmed(line.substr(end + 1)).empty()) {
      Fail("text after the ';' that ends the prefixes of " + Entity().Country);
    }
    if (file_.Aliases.size() == aliasesBefore_) {
      Fail(Entity().Country + " has no prefix or call before its ';'");
    }
    inList_ = false;
  }

  void ReadAliases(std::string_view text) {
    for (;;) {
      const std::size_t first = text.find_first_not_of(kAliasSeparators);
      if (first == std::string_view::npos) {
        return;
      }
      text.remove_prefix(first);
      const std::size_t end = text.find_first_of(kAliasSeparators);
      ReadAlias(text.substr(0, end));
      if (end == std::string_view::npos) {
        return;
      }
      text.remove_prefix(end);
    }
  }

  void ReadAlias(std::string_view token) {
    const std::string where = Quoted(token) + ": ";
    TCountryAlias alias;
    alias.Line = lines_.Number();
    alias.Placement = Entity().Home;
    std::string_view rest = token;
    alias.WholeCall = rest.front() == '=';
    if (alias.WholeCall) {
      rest.remove_prefix(1);
    }
    const std::string_view body = rest.substr(0, rest.find_first_of(kOverrideOpenings));
    if (body.empty()) {
      Fail(where + "no prefix or call before the overrides");
    }
    if (!std::all_of(body.begin(), body.end(),
                     [](char c) { return IsCapitalOrDigit(c) || c == '/'; })) {
      Fail(where + "a prefix or call holds capital letters, digits and '/' only");
    }
    alias.Text = body;
    rest.remove_prefix(body.size());

    std::array<bool, ovCount> seen{};
    while (!rest.empty()) {
      const std::size_t kind = kOverrideOpenings.find(rest.front());
      if (kind == std::string_view::npos) {
        Fail(where + Quoted(rest) + " after an override is not one");
      }
      const std::size_t close = rest.find(kOverrideClosings[kind], 1);
      if (close == std::string_view::npos) {
        Fail(where + "'" + kOverrideOpenings[kind] + "' is not closed by '" +
             kOverrideClosings[kind] + "'");
      }
      if (seen[kind]) {
        Fail(where + "two " + kOverrideNames[kind] + " overrides");
      }
      seen[kind] = true;
      const std::string_view value = rest.substr(1, close - 1);
      switch (static_cast<TOverride>(kind)) {
        case ovCqZone:
          alias.Placement.CqZone = ZoneOrFail(value, kOverrideNames[kind], kHighestCqZone, where);
          break;
        case ovItuZone:
          alias.Placement.ItuZone = ZoneOrFail(value, kOverrideNames[kind], kHighestItuZone, where);
          break;
        case ovPosition: {
          const std::size_t slash = value.find('/');
          if (slash == std::string_view::npos || !IsDecimal(value.substr(0, slash)) ||
              !IsDecimal(value.substr(slash + 1))) {
            Fail(where + "position " + Quoted(value) + " is not a latitude and a longitude");
          }
          break;
        }
        case ovContinent:
          alias.Placement.Continent = ContinentOrFail(value, where);
          break;
        case ovOffset:
          DecimalOrFail(value, kOverrideNames[kind], where);
          break;
        case ovCount:
          break;
      }
      rest.remove_prefix(close + 1);
    }
    file_.Aliases.push_back(std::move(alias));
  }

  std::uint8_t ZoneOrFail(std::string_view text, const char* kind, int highest,
                          const std::string& where) const {
    const std::optional<std::uint8_t> zone = ZoneIn(text, highest);
    if (!zone) {
      Fail(where + ZoneFault(kind, text, highest));
    }
    return *zone;
  }

  std::uint8_t ContinentOrFail(std::string_view text, const std::string& where) const {
    const std::optional<std::uint8_t> continent = ContinentIn(text);
    if (!continent) {
      Fail(where + ContinentFault(text));
    }
    return *continent;
  }

  void DecimalOrFail(std::string_view text, const char* what, const std::string& where) const {
    if (!IsDecimal(text)) {
      Fail(where + NumberFault(what, text));
    }
  }

  TTextLines lines_;
  const std::string& fileName_;
  TCountryFile file_;
  bool inList_ = false;
  std::size_t aliasesBefore_ = 0;
};

}  // namespace

TCountryFile ReadCountryFile(std::string_view text, const std::string& fileName) {
  return TCountryFileReader(text, fileName).Read();
}

}  // namespace logwer
