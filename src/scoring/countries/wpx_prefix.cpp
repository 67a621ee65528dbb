// The WPX prefix of a call, from the part of it that says where the station signs.
#include "scoring/countries/wpx_prefix.h"

#include <algorithm>

#include "scoring/countries/call_form.h"

namespace logwer {

std::string WpxPrefix(std::string_view call) {
  // A maritime or aeronautical mobile station counts by the rest of its call.
  std::string rest;
  for (std::size_t at = 0; at <= call.size();) {
    const std::size_t slash = std::min(call.find('/', at), call.size());
    const std::string_view part = call.substr(at, slash - at);
    if (at == 0 || (part != "MM" && part != "AM")) {
      if (at != 0) {
        rest += '/';
      }
      rest += part;
    }
    at = slash + 1;
  }
  const TCallForm form = ReadCallForm(rest);
  const std::string& source = form.PrefixSource;
  if (!form.NamesAPlace || source.empty()) {
    return {};
  }
  const std::size_t lastDigit = source.find_last_of("0123456789");
  if (lastDigit == std::string::npos) {
    return source.substr(0, 2) + "0";
  }
  return source.substr(0, lastDigit + 1);
}

}  // namespace logwer
