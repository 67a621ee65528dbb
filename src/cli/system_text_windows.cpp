// The system's texts on Windows: the arguments and the names of files arrive in UTF-8.
#include "checking/text/cp1250.h"
#include "checking/text/utf16_text.h"
#include "cli/system_text.h"

namespace logwer {

// The arguments arrive in UTF-8 (command_arguments.h).
std::string ArgumentToCp1250(std::string_view argument) {
  return cp1250::FromUtf8(argument);
}

// A name is UTF-8 but for a lone surrogate it may hold, which no terminal can show.
std::string FileNameToUtf8(std::string_view name) {
  return Utf8WithoutLoneSurrogates(name);
}

}  // namespace logwer
