// The robot's hashes and secrets: the known digests, Base64 both ways, and the password's hash
// that the admin pages hold a login against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "robot/crypto.h"
#include "robot/form_token.h"
#include "robot/password_hash.h"

namespace logwer {
namespace {

// Few iterations keep the tests quick; the hash reads the count from its text.
constexpr unsigned kQuick = 10000;

TEST(RobotCrypto, DigestsAreTheStandardOnes) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // RFC 4231, test case 2.
  EXPECT_EQ(Hex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // RFC 7914, the PBKDF2-HMAC-SHA-256 vector with one iteration.
  EXPECT_EQ(Hex(Pbkdf2Sha256("passwd", "salt", 1, 16)), "55ac046e56e3089fec1691c22544b605");
}

TEST(RobotCrypto, Base64BothWays) {
  for (const std::string bytes :
       {"", "f", "fo", "foo", "foob", "fooba", "foobar", "\xff\x00\x01"}) {
    const std::string text = Base64(bytes);
    EXPECT_EQ(FromBase64(text), bytes) << text;
  }
  EXPECT_EQ(Base64("foobar"), "Zm9vYmFy");
  EXPECT_EQ(FromBase64("Zm9vYg"), "foob");  // without its padding
  for (const char* bad : {"Zm9v!mFy", "Z", "Zm=vYmFy", "Zg==Zg=="}) {
    EXPECT_FALSE(FromBase64(bad)) << bad;
  }
}

TEST(PasswordHash, MatchesThePasswordItWasMadeOfAlone) {
  const std::string text = HashPassword("sekret hasło", kQuick);
  EXPECT_TRUE(text.starts_with("$pbkdf2-sha256$i=10000$"));
  EXPECT_EQ(text.find("sekret"), std::string::npos);
  const std::optional<TPasswordHash> hash = ParsePasswordHash(text + "\n");
  ASSERT_TRUE(hash);
  EXPECT_TRUE(PasswordMatches("sekret hasło", *hash));
  EXPECT_FALSE(PasswordMatches("sekret hasl", *hash));
  EXPECT_FALSE(PasswordMatches("", *hash));
  // Salted: the same password hashes anew each time.
  EXPECT_NE(HashPassword("sekret hasło", kQuick), text);
}

TEST(PasswordHash, RefusesWhatItDidNotMake) {
  const std::string good = HashPassword("x", kQuick);
  const std::string tail = good.substr(good.find('$', 18));  // "$SALT$KEY"
  const std::vector<std::string> bad = {
      std::string(""),
      std::string("secret"),
      "$pbkdf2-sha1$i=10000" + tail,
      "$pbkdf2-sha256$i=10" + tail,  // too few iterations to stand an attack
      "$pbkdf2-sha256$i=abc" + tail,
      std::string("$pbkdf2-sha256$i=10000$"),
      std::string("$pbkdf2-sha256$i=10000$c2FsdHNhbHQ$c2hvcnQ"),  // a key too short
      good.substr(0, good.size() - 1) + "=",
      good + "$more"};
  for (const std::string& text : bad) {
    EXPECT_FALSE(ParsePasswordHash(text)) << text;
  }
}

TEST(FormTokens, BindAFormToTheCookieOfItsBrowser) {
  const TFormTokens tokens("secret of this robot");
  const std::string cookie = TFormTokens::NewCookie();
  const std::string other = TFormTokens::NewCookie();
  EXPECT_TRUE(TFormTokens::IsCookie(cookie));
  EXPECT_NE(cookie, other);
  EXPECT_TRUE(tokens.Accepts(cookie, tokens.TokenFor(cookie)));
  EXPECT_FALSE(tokens.Accepts(other, tokens.TokenFor(cookie)));
  EXPECT_FALSE(tokens.Accepts(cookie, ""));
  EXPECT_FALSE(tokens.Accepts("", tokens.TokenFor("")));
  // Another robot's secret makes other tokens.
  EXPECT_FALSE(TFormTokens("another secret").Accepts(cookie, tokens.TokenFor(cookie)));
}

}  // namespace
}  // namespace logwer
