// The form cookie made of random bytes, and the token of a form as the HMAC of its cookie.
#include "robot/form_token.h"

#include "robot/crypto.h"

namespace logwer {

namespace {

constexpr std::size_t kCookieBytes = 16;

}  // namespace

std::string TFormTokens::NewCookie() {
  return Hex(RandomBytes(kCookieBytes));
}

bool TFormTokens::IsCookie(std::string_view cookie) {
  if (cookie.size() != 2 * kCookieBytes) {
    return false;
  }
  for (const char c : cookie) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

std::string TFormTokens::TokenFor(std::string_view cookie) const {
  return Hex(HmacSha256(secret_, std::string("form:") + std::string(cookie)));
}

bool TFormTokens::Accepts(std::string_view cookie, std::string_view token) const {
  return IsCookie(cookie) && SameSecret(TokenFor(cookie), token);
}

}  // namespace logwer
