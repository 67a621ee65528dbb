// The message a definition's text is refused with, for the reader tests that hold refusals to
// their FILE:LINE and cause; "(taken)" when the text reads.
#pragma once

#include <string>

#include "scoring/data_files/source_error.h"
#include "scoring/definition/contest_definition_reader.h"

namespace logwer::testing {

inline std::string ReadFault(const std::string& text) {
  try {
    ParseContestDefinition(text, "test.toml");
  } catch (const ESourceError& error) {
    return error.what();
  }
  return "(taken)";
}

}  // namespace logwer::testing
