// The pieces every part of the definition reader reads a TOML table with: where a fault is raised
// (the file and the line, as a compiler says it), the keys of a table taken one by one so that a
// misspelt key is refused, and the typed values of the definition's keys.
#pragma once

#include <toml++/toml.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition.h"

namespace logwer::definition_keys {

std::size_t LineOf(const toml::node& node);
std::string Quoted(std::string_view text);
std::string Joined(const std::vector<std::string_view>& items);

// What is read from one definition file, and how its faults are raised.
class TDefinitionSource {
 public:
  explicit TDefinitionSource(std::string file) : file_(std::move(file)) {}
  const std::string& File() const { return file_; }
  [[noreturn]] void Fail(std::size_t line, const std::string& message) const {
    throw ESourceError(file_, line, message);
  }
  [[noreturn]] void Fail(const toml::node& node, const std::string& message) const {
    Fail(LineOf(node), message);
  }

 private:
  std::string file_;
};

// The keys of one table, taken one by one by name; Finish() refuses any key that nothing took,
// so that a misspelt key is an error and not a rule silently left out.
class TKeys {
 public:
  TKeys(const TDefinitionSource& source, const toml::table& table, std::string where)
      : source_(source), table_(table), where_(std::move(where)) {}

  const TDefinitionSource& Source() const { return source_; }
  std::size_t Line() const { return LineOf(table_); }

  const toml::node* Take(std::string_view key) {
    taken_.emplace(key);
    return table_.get(key);
  }
  const toml::node& Require(std::string_view key) {
    const toml::node* node = Take(key);
    if (node == nullptr) {
      source_.Fail(Line(), where_ + " needs " + Quoted(key));
    }
    return *node;
  }

  // Every key of the table, for the tables whose keys are names (the fields, the categories).
  std::vector<std::pair<std::string, const toml::node*>> All() {
    std::vector<std::pair<std::string, const toml::node*>> all;
    for (const auto& [key, node] : table_) {
      taken_.emplace(key.str());
      all.emplace_back(std::string(key.str()), &node);
    }
    // In the order of the file, which the messages and the field numbers follow.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
      return LineOf(*a.second) < LineOf(*b.second);
    });
    return all;
  }

  void Finish() const {
    const toml::key* first = nullptr;
    for (const auto& [key, node] : table_) {
      if (!taken_.contains(std::string(key.str())) &&
          (first == nullptr || key.source().begin.line < first->source().begin.line)) {
        first = &key;
      }
    }
    if (first != nullptr) {
      source_.Fail(first->source().begin.line,
                   "unknown key " + Quoted(first->str()) + " in " + where_);
    }
  }

 private:
  const TDefinitionSource& source_;
  const toml::table& table_;
  std::string where_;
  std::set<std::string, std::less<>> taken_;
};

// The typed values of a definition, each refused with its key's name when it has another type.
std::string Text(const TDefinitionSource& source, const toml::node& node, std::string_view key);
// A text the reports show: one line, without control characters.
std::string ShownText(const TDefinitionSource& source, const toml::node& node,
                      std::string_view key);
bool Boolean(const TDefinitionSource& source, const toml::node& node, std::string_view key);
std::int64_t WholeNumber(const TDefinitionSource& source, const toml::node& node,
                         std::string_view key, std::int64_t least, std::int64_t most);
double Multiple(const TDefinitionSource& source, const toml::node& node, std::string_view key);
const toml::table& Table(const TDefinitionSource& source, const toml::node& node,
                         std::string_view key);
// The tables of an array written as [[key]] blocks (or as a list of inline tables).
std::vector<const toml::table*> Tables(const TDefinitionSource& source, const toml::node& node,
                                       std::string_view key);

// A text, or a list of texts; each with its line, for the messages about one item.
struct TTextItem {
  std::string Text;
  std::size_t Line = 0;
};
std::vector<TTextItem> TextList(const TDefinitionSource& source, const toml::node& node,
                                std::string_view key);

// A text that must be one of a few words.
template <typename TValue>
TValue OneOf(const TDefinitionSource& source, const toml::node& node, std::string_view key,
             std::initializer_list<std::pair<std::string_view, TValue>> words) {
  const std::string text = Text(source, node, key);
  std::vector<std::string_view> names;
  for (const auto& [word, value] : words) {
    if (text == word) {
      return value;
    }
    names.push_back(word);
  }
  source.Fail(node, Quoted(key) + " must be one of " + Joined(names) + ", not " + Quoted(text));
}

// Values a log is compared with: ASCII, without blanks, which end a field in the log.
std::string FieldValue(const TDefinitionSource& source, const TTextItem& item);
TCabrilloBandSet Bands(const TDefinitionSource& source, const toml::node& node,
                       std::string_view key);
TModeSet Modes(const TDefinitionSource& source, const toml::node& node, std::string_view key);
std::vector<std::string> Countries(const TDefinitionSource& source, const toml::node& node,
                                   std::string_view key);
std::vector<std::string> Continents(const TDefinitionSource& source, const toml::node& node,
                                    std::string_view key);

}  // namespace logwer::definition_keys
