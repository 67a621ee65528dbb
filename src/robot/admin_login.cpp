// The basic authentication header read, the password held against its hash, and a login that
// passed remembered for a while.
#include "robot/admin_login.h"

#include <algorithm>

#include "checking/text/ascii_text.h"
#include "robot/crypto.h"

namespace logwer {

namespace {

constexpr std::chrono::minutes kRememberedFor(10);
constexpr std::size_t kMostRemembered = 16;

}  // namespace

std::optional<std::string> BasicPassword(std::string_view authorization) {
  constexpr std::string_view kScheme = "Basic ";
  if (authorization.size() <= kScheme.size() ||
      !SameIgnoringCase(authorization.substr(0, kScheme.size()), kScheme)) {
    return std::nullopt;
  }
  std::string_view encoded = authorization.substr(kScheme.size());
  while (!encoded.empty() && encoded.front() == ' ') {
    encoded.remove_prefix(1);
  }
  const std::optional<std::string> decoded = FromBase64(encoded);
  if (!decoded) {
    return std::nullopt;
  }
  const std::size_t colon = decoded->find(':');
  if (colon == std::string::npos) {
    return std::nullopt;
  }
  return decoded->substr(colon + 1);
}

bool TAdminLogin::Admits(std::string_view authorization, TClock::time_point now) {
  if (!hash_) {
    return false;
  }
  const std::string digest = Sha256Hex(authorization);
  {
    const std::lock_guard lock(mutex_);
    std::erase_if(remembered_, [&](const TRemembered& r) { return r.Until <= now; });
    for (const TRemembered& r : remembered_) {
      if (SameSecret(r.Digest, digest)) {
        return true;
      }
    }
  }
  const std::optional<std::string> password = BasicPassword(authorization);
  if (!password || !PasswordMatches(*password, *hash_)) {
    return false;
  }
  const std::lock_guard lock(mutex_);
  if (remembered_.size() >= kMostRemembered) {
    remembered_.erase(remembered_.begin());
  }
  remembered_.push_back({digest, now + kRememberedFor});
  return true;
}

}  // namespace logwer
