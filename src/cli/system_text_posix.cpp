// The system's texts on Linux, which are UTF-8 already.
#include "checking/text/cp1250.h"
#include "cli/system_text.h"

namespace logwer {

std::string ArgumentToCp1250(std::string_view argument) {
  return cp1250::FromUtf8(argument);
}

// File names are shown as they are stored; a terminal in a UTF-8 locale reads them right.
std::string FileNameToUtf8(std::string_view name) {
  return std::string(name);
}

}  // namespace logwer
