// The definition reader's typed values: texts, numbers, lists, bands, modes, countries and
// continents, each refused with its line when it is not what the key takes.
#include "scoring/definition/definition_keys.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "checking/text/ascii_text.h"
#include "scoring/countries/call_place.h"

namespace logwer::definition_keys {

std::size_t LineOf(const toml::node& node) {
  return node.source().begin.line;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Joined(const std::vector<std::string_view>& items) {
  std::string text;
  for (const std::string_view item : items) {
    if (!text.empty()) {
      text += ", ";
    }
    text += item;
  }
  return text;
}

std::string Text(const TDefinitionSource& source, const toml::node& node, std::string_view key) {
  const auto* text = node.as_string();
  if (text == nullptr) {
    source.Fail(node, Quoted(key) + " must be a text in quotes");
  }
  return text->get();
}

std::string ShownText(const TDefinitionSource& source, const toml::node& node,
                      std::string_view key) {
  std::string text = Text(source, node, key);
  if (std::any_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
    source.Fail(node, Quoted(key) + " must be one line without control characters");
  }
  return text;
}

bool Boolean(const TDefinitionSource& source, const toml::node& node, std::string_view key) {
  const auto* value = node.as_boolean();
  if (value == nullptr) {
    source.Fail(node, Quoted(key) + " must be true or false");
  }
  return value->get();
}

std::int64_t WholeNumber(const TDefinitionSource& source, const toml::node& node,
                         std::string_view key, std::int64_t least, std::int64_t most) {
  const auto* value = node.as_integer();
  if (value == nullptr || value->get() < least || value->get() > most) {
    source.Fail(node, Quoted(key) + " must be a whole number from " + std::to_string(least) +
                          " to " + std::to_string(most));
  }
  return value->get();
}

double Multiple(const TDefinitionSource& source, const toml::node& node, std::string_view key) {
  std::optional<double> value;
  if (const auto* integer = node.as_integer()) {
    value = static_cast<double>(integer->get());
  } else if (const auto* real = node.as_floating_point()) {
    value = real->get();
  }
  if (!value || !std::isfinite(*value) || *value < 0 || *value > 1000) {
    source.Fail(node, Quoted(key) + " must be a number from 0 to 1000");
  }
  return *value;
}

const toml::table& Table(const TDefinitionSource& source, const toml::node& node,
                         std::string_view key) {
  const auto* table = node.as_table();
  if (table == nullptr) {
    source.Fail(node, Quoted(key) + " must be a table");
  }
  return *table;
}

std::vector<const toml::table*> Tables(const TDefinitionSource& source, const toml::node& node,
                                       std::string_view key) {
  const auto* array = node.as_array();
  std::vector<const toml::table*> tables;
  if (array != nullptr) {
    for (const toml::node& item : *array) {
      const auto* table = item.as_table();
      if (table == nullptr) {
        array = nullptr;
        break;
      }
      tables.push_back(table);
    }
  }
  if (array == nullptr) {
    source.Fail(node, Quoted(key) + " must be tables, written as [[" + std::string(key) + "]]");
  }
  return tables;
}

std::vector<TTextItem> TextList(const TDefinitionSource& source, const toml::node& node,
                                std::string_view key) {
  std::vector<TTextItem> items;
  if (const auto* text = node.as_string()) {
    items.push_back({text->get(), LineOf(node)});
    return items;
  }
  const auto* array = node.as_array();
  if (array == nullptr) {
    source.Fail(node, Quoted(key) + " must be a list of texts in quotes");
  }
  for (const toml::node& item : *array) {
    items.push_back({Text(source, item, key), LineOf(item)});
  }
  return items;
}

std::string FieldValue(const TDefinitionSource& source, const TTextItem& item) {
  if (item.Text.empty()) {
    source.Fail(item.Line, "a value may not be empty");
  }
  for (const char c : item.Text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte > 126) {
      source.Fail(item.Line, "the value " + Quoted(item.Text) +
                                 " may hold only ASCII characters other than the blank");
    }
  }
  return UpperCased(item.Text);
}

TCabrilloBandSet Bands(const TDefinitionSource& source, const toml::node& node,
                       std::string_view key) {
  TCabrilloBandSet bands = 0;
  for (const TTextItem& item : TextList(source, node, key)) {
    const std::optional<TCabrilloBand> band = BandNamed(item.Text);
    if (!band) {
      std::vector<std::string_view> names;
      for (int b = 0; b < kCabrilloBandCount; ++b) {
        names.push_back(BandName(static_cast<TCabrilloBand>(b)));
      }
      source.Fail(item.Line,
                  "unknown band " + Quoted(item.Text) + "; the bands are " + Joined(names));
    }
    bands |= BandBit(*band);
  }
  if (bands == 0) {
    source.Fail(node, Quoted(key) + " must name at least one band");
  }
  return bands;
}

TModeSet Modes(const TDefinitionSource& source, const toml::node& node, std::string_view key) {
  TModeSet modes = 0;
  for (const TTextItem& item : TextList(source, node, key)) {
    const std::optional<TMode> mode = ModeOfField(item.Text);
    if (!mode) {
      source.Fail(item.Line, "unknown mode " + Quoted(item.Text) +
                                 "; the modes are CW, PH, FM, RY and DG (SSB, USB, LSB and AM "
                                 "are PH)");
    }
    modes |= ModeBit(*mode);
  }
  if (modes == 0) {
    source.Fail(node, Quoted(key) + " must name at least one mode");
  }
  return modes;
}

std::vector<std::string> Countries(const TDefinitionSource& source, const toml::node& node,
                                   std::string_view key) {
  std::vector<std::string> countries;
  for (const TTextItem& item : TextList(source, node, key)) {
    countries.push_back(FieldValue(source, item));
  }
  return countries;
}

std::vector<std::string> Continents(const TDefinitionSource& source, const toml::node& node,
                                    std::string_view key) {
  std::vector<std::string> continents;
  for (const TTextItem& item : TextList(source, node, key)) {
    const std::string continent = UpperCased(item.Text);
    if (ContinentNamed(continent) == TContinent::kNone) {
      source.Fail(item.Line, "unknown continent " + Quoted(item.Text) +
                                 "; the continents are EU, AS, AF, NA, SA, OC and AN");
    }
    continents.push_back(continent);
  }
  return continents;
}

}  // namespace logwer::definition_keys
