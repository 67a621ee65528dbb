// The PHC string of a PBKDF2-HMAC-SHA-256 hash: made with a random salt, read back, and matched
// in constant time.
#include "robot/password_hash.h"

#include <charconv>

#include "robot/crypto.h"
#include "robot/trimmed_text.h"

namespace logwer {

namespace {

constexpr std::string_view kScheme = "$pbkdf2-sha256$i=";
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kKeySize = 32;
// Fewer would make the hash cheap to attack; more would make a login take minutes.
constexpr unsigned kFewestIterations = 10000;
constexpr unsigned kMostIterations = 100000000;

std::string Unpadded(std::string text) {
  while (!text.empty() && text.back() == '=') {
    text.pop_back();
  }
  return text;
}

}  // namespace

std::string HashPassword(std::string_view password, unsigned iterations) {
  const std::string salt = RandomBytes(kSaltSize);
  const std::string key = Pbkdf2Sha256(password, salt, iterations, kKeySize);
  return std::string(kScheme) + std::to_string(iterations) + "$" + Unpadded(Base64(salt)) + "$" +
         Unpadded(Base64(key));
}

std::optional<TPasswordHash> ParsePasswordHash(std::string_view text) {
  text = Trimmed(text);
  if (!text.starts_with(kScheme)) {
    return std::nullopt;
  }
  text.remove_prefix(kScheme.size());
  TPasswordHash hash;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), hash.Iterations);
  if (error != std::errc() || hash.Iterations < kFewestIterations ||
      hash.Iterations > kMostIterations || end == text.data() + text.size() || *end != '$') {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  const std::size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view salt = text.substr(0, dollar);
  const std::string_view key = text.substr(dollar + 1);
  if (salt.find('=') != std::string_view::npos || key.find('=') != std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<std::string> saltBytes = FromBase64(salt);
  std::optional<std::string> keyBytes = FromBase64(key);
  if (!saltBytes || !keyBytes || saltBytes->size() < 8 || keyBytes->size() != kKeySize) {
    return std::nullopt;
  }
  hash.Salt = std::move(*saltBytes);
  hash.Key = std::move(*keyBytes);
  return hash;
}

bool PasswordMatches(std::string_view password, const TPasswordHash& hash) {
  return SameSecret(Pbkdf2Sha256(password, hash.Salt, hash.Iterations, hash.Key.size()), hash.Key);
}

}  // namespace logwer
