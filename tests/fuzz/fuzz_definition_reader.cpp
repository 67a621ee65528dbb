// Any bytes as a contest definition: each is read or refused with ESourceError, never more.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > logwer::kMaxDefinitionSize) {
    return 0;  // refused before it is read
  }
  try {
    logwer::ParseContestDefinition(std::string_view(reinterpret_cast<const char*>(data), size),
                                   "fuzz.toml");
  } catch (const logwer::ESourceError&) {
  }
  return 0;
}
