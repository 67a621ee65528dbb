// The organiser's login to the admin pages: HTTP basic authentication, the password held against
// the salted hash of the password file (any user name will do). The hash is slow by design, so a
// login that passed is remembered for a while by a digest of its header, and the pages do not pay
// for it on every request.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "robot/password_hash.h"

namespace logwer {

class TAdminLogin {
 public:
  using TClock = std::chrono::steady_clock;

  // Without a hash the admin pages are off.
  explicit TAdminLogin(std::optional<TPasswordHash> hash) : hash_(std::move(hash)) {}

  bool Enabled() const { return hash_.has_value(); }
  // Whether the value of an Authorization header holds the password.
  bool Admits(std::string_view authorization, TClock::time_point now);

 private:
  struct TRemembered {
    std::string Digest;
    TClock::time_point Until;
  };

  std::optional<TPasswordHash> hash_;
  std::mutex mutex_;
  std::vector<TRemembered> remembered_;
};

// The password of a basic authentication header's value ("Basic " and the Base64 of
// "user:password"); nothing when it is no such value.
std::optional<std::string> BasicPassword(std::string_view authorization);

}  // namespace logwer
