#include "scoring/wpx_prefix.h"

#include "scoring/call_form.h"

namespace logwer {

std::string WpxPrefix(std::string_view call) {
  const TCallForm form = ReadCallForm(call);
  std::string source;
  if (form.NamesAPlace) {
    source = form.PrefixSource;
  } else if (const std::size_t slash = call.find('/'); slash != 0) {
    // Maritime or aeronautical mobile: the home call's prefix.
    source = std::string(call.substr(0, slash));
  }
  if (source.empty()) {
    return {};
  }
  const std::size_t lastDigit = source.find_last_of("0123456789");
  if (lastDigit == std::string::npos) {
    return source.substr(0, 2) + "0";
  }
  return source.substr(0, lastDigit + 1);
}

}  // namespace logwer
