// Logs are sent named after the station's call, often with the band after it.
#include "scoring/logs/call_of_file_name.h"

#include "checking/text/ascii_text.h"
#include "scoring/countries/call_sign.h"

namespace logwer {

std::string CallOfFileName(std::string_view fileName) {
  const std::size_t end = fileName.find_first_of("._- ");
  const std::string call = UpperCased(fileName.substr(0, end));
  return IsCallSign(call) ? call : std::string();
}

}  // namespace logwer
