// A report's name from its log's call: unsafe characters replaced, device names avoided, repeats
// numbered.
#include "scoring/outputs/report_names.h"

#include <array>
#include <string_view>

#include "checking/text/ascii_text.h"

namespace logwer {

namespace {

constexpr std::size_t kLongestStem = 64;

bool IsDeviceName(std::string_view stem) {
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (const std::string_view device : kDevices) {
    if (SameIgnoringCase(stem, device)) {
      return true;
    }
  }
  return stem.size() == 4 &&
         (SameIgnoringCase(stem.substr(0, 3), "COM") ||
          SameIgnoringCase(stem.substr(0, 3), "LPT")) &&
         IsDecimalDigit(stem[3]);
}

// Letters, digits, '-' and '_' stay; anything else becomes '-'.
std::string SafeStem(std::string_view text) {
  std::string stem;
  for (const char c : text.substr(0, kLongestStem)) {
    stem += ByteKind(c) != kOtherByte || c == '_' ? c : '-';
  }
  if (IsDeviceName(stem)) {
    stem += '_';
  }
  return stem;
}

std::string StemOf(const TParsedLog& log) {
  if (!log.Call.empty()) {
    return SafeStem(log.Call);
  }
  const std::size_t dot = log.FileName.rfind('.');
  const std::string stem = SafeStem(log.FileName.substr(0, dot == 0 ? std::string::npos : dot));
  return stem.empty() ? "log" : stem;
}

}  // namespace

std::string TReportNames::Next(const TParsedLog& log) {
  const std::string stem = StemOf(log);
  std::string name = stem;
  // The numbers below the last one a stem was given are all taken already.
  int& n = nextNumber_.try_emplace(UpperCased(stem), 2).first->second;
  while (!taken_.insert(UpperCased(name)).second) {
    name = stem + "-" + std::to_string(n++);
  }
  return name + ".txt";
}

}  // namespace logwer
