// The language of a page: Polish unless the address asks for English (?lang=en) or the browser
// prefers English to Polish (Accept-Language).
#pragma once

#include <string_view>

#include "scoring/outputs/finding_text.h"

namespace logwer {

// query: the value of the lang parameter, empty when there is none; acceptLanguage: the header's
// value, empty when there is none.
TLanguage PageLanguage(std::string_view query, std::string_view acceptLanguage);

}  // namespace logwer
