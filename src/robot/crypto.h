// The few things of cryptography the robot needs, each an OpenSSL call: SHA-256, HMAC-SHA-256,
// PBKDF2, random bytes, Base64 and a comparison that takes the same time whatever the bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace logwer {

// OpenSSL refused a call (out of memory, no source of randomness).
class ECryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The SHA-256 of bytes in lower-case hexadecimal, as sha256sum prints it.
std::string Sha256Hex(std::string_view bytes);
// The 32 bytes of HMAC-SHA-256 of data under key.
std::string HmacSha256(std::string_view key, std::string_view data);
// length bytes of PBKDF2-HMAC-SHA-256 of password and salt.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, unsigned iterations,
                         std::size_t length);
// size bytes from the system's source of randomness.
std::string RandomBytes(std::size_t size);
// Lower-case hexadecimal.
std::string Hex(std::string_view bytes);

// Base64 of RFC 4648 with its padding.
std::string Base64(std::string_view bytes);
// Nothing when text is no Base64 (with or without its padding).
std::optional<std::string> FromBase64(std::string_view text);

// Whether a and b are the same bytes, in a time that tells nothing of where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace logwer
