// SHA-256, HMAC, PBKDF2, random bytes and Base64 through OpenSSL, each call's failure an
// exception.
#include "robot/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <limits>

namespace logwer {

namespace {

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

int CheckedSize(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
    throw ECryptoError("data too large for OpenSSL");
  }
  return static_cast<int>(size);
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), Bytes(digest), &size, EVP_sha256(), nullptr) != 1) {
    throw ECryptoError("SHA-256 failed");
  }
  digest.resize(size);
  return Hex(digest);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  std::string mac(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (HMAC(EVP_sha256(), key.data(), CheckedSize(key.size()), Bytes(data), data.size(), Bytes(mac),
           &size) == nullptr) {
    throw ECryptoError("HMAC-SHA-256 failed");
  }
  mac.resize(size);
  return mac;
}

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, unsigned iterations,
                         std::size_t length) {
  std::string key(length, '\0');
  if (iterations == 0 || iterations > static_cast<unsigned>(std::numeric_limits<int>::max()) ||
      PKCS5_PBKDF2_HMAC(password.data(), CheckedSize(password.size()), Bytes(salt),
                        CheckedSize(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        CheckedSize(length), Bytes(key)) != 1) {
    throw ECryptoError("PBKDF2 failed");
  }
  return key;
}

std::string RandomBytes(std::size_t size) {
  std::string bytes(size, '\0');
  if (RAND_bytes(Bytes(bytes), CheckedSize(size)) != 1) {
    throw ECryptoError("no random bytes from the system");
  }
  return bytes;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string Base64(std::string_view bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int size = EVP_EncodeBlock(Bytes(text), Bytes(bytes), CheckedSize(bytes.size()));
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string padded(text);
  while (padded.size() % 4 != 0) {
    padded += '=';
  }
  std::size_t padding = 0;
  while (padding < padded.size() && padding < 2 && padded[padded.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::string bytes(padded.size() / 4 * 3, '\0');
  // EVP_DecodeBlock refuses what is no Base64 but counts the bytes of the padding in.
  const int size = EVP_DecodeBlock(Bytes(bytes), Bytes(padded), CheckedSize(padded.size()));
  if (size < 0 || static_cast<std::size_t>(size) < padding ||
      padded.find('=') < padded.size() - padding) {
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(size) - padding);
  return bytes;
}

bool SameSecret(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace logwer
