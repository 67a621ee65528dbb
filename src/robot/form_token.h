// The tokens that tie a form to the browser it was given to, against requests forged by other
// sites: the browser holds a random cookie, and each form carries the HMAC of that cookie under
// the robot's secret. A site elsewhere can neither read the cookie nor make the token of it, and
// the cookie (SameSite=Lax) does not go with a form posted from elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

class TFormTokens {
 public:
  static constexpr const char* kCookieName = "logwer_form";
  static constexpr const char* kFieldName = "form_token";

  explicit TFormTokens(std::string secret) : secret_(std::move(secret)) {}

  // A new random cookie value for a browser that has none.
  static std::string NewCookie();
  // Whether a cookie value is one NewCookie could have made.
  static bool IsCookie(std::string_view cookie);
  // The token a form given with cookie carries.
  std::string TokenFor(std::string_view cookie) const;
  // Whether a form's token belongs to the cookie the browser sent with it.
  bool Accepts(std::string_view cookie, std::string_view token) const;

 private:
  std::string secret_;
};

}  // namespace logwer
