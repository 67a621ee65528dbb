// Whether the tests run under the sanitizers.
#pragma once

namespace logwer::testing {

// Whether the tests run under AddressSanitizer, which reserves more address space than the
// bounds on memory some tests set (the build defines LOGWER_SANITIZED for them).
constexpr bool UnderSanitizers() {
#ifdef LOGWER_SANITIZED
  return true;
#else
  return false;
#endif
}

}  // namespace logwer::testing
