// MASTER.SCP read into a set of calls, its comments and blank lines passed over.
#include "scoring/countries/known_calls.h"

#include <algorithm>

#include "scoring/data_files/data_file_text.h"
#include "scoring/data_files/source_error.h"
#include "scoring/data_files/text_lines.h"

namespace logwer {

namespace {

bool IsCallCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

}  // namespace

TKnownCalls TKnownCalls::FromFile(const std::string& path) {
  return FromText(ReadDataFile(path), path);
}

TKnownCalls TKnownCalls::FromText(std::string_view text, const std::string& fileName) {
  TKnownCalls known;
  // One call a line: room for as many as there are lines, so that the set never grows.
  known.calls_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  TTextLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') {
      continue;
    }
    const std::string_view call = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (!std::all_of(call.begin(), call.end(), IsCallCharacter)) {
      throw ESourceError(
          fileName, lines.Number(),
          "\"" + std::string(call) + "\" is not a call sign of capital letters, digits and '/'");
    }
    known.calls_.emplace(call);
  }
  if (known.calls_.empty()) {
    throw ESourceError(fileName, 0, "no call in the file");
  }
  return known;
}

}  // namespace logwer
