// A text fits Windows-1250 when it comes back unchanged from the code page.
#include "forms/windows1250_text.h"

#include "checking/text/cp1250.h"

namespace logwer {

// A character the code page lacks, or a malformed sequence, becomes '?' on the way in and so does
// not come back as it was.
bool FitsWindows1250(std::string_view utf8Text) {
  return cp1250::ToUtf8(cp1250::FromUtf8(utf8Text)) == utf8Text;
}

}  // namespace logwer
