// The administrator's password as the robot keeps it: never the password, a salted PBKDF2-HMAC-
// SHA-256 hash of it in the PHC string format, "$pbkdf2-sha256$i=600000$SALT$HASH" (SALT and HASH
// in Base64 without padding), which `logwer-robot --hash-password` makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace logwer {

// The iterations of a new hash: slow enough that guessing passwords from a stolen hash costs
// dearly, quick enough for one check at a login.
inline constexpr unsigned kPasswordIterations = 600000;

struct TPasswordHash {
  unsigned Iterations = 0;
  std::string Salt;
  std::string Key;
};

// A new hash of password with a salt of 16 random bytes.
std::string HashPassword(std::string_view password, unsigned iterations = kPasswordIterations);
// The parts of a stored hash; nothing when text is none the robot makes (surrounding blanks and a
// line end aside).
std::optional<TPasswordHash> ParsePasswordHash(std::string_view text);
// Whether password is the one hash was made of.
bool PasswordMatches(std::string_view password, const TPasswordHash& hash);

}  // namespace logwer
