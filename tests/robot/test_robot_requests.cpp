// What the robot reads off a request before any route: the page's language, a login's password,
// the deadline, the escaping of values, and the uploads an address may make in a minute.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "robot/admin_login.h"
#include "robot/html_text.h"
#include "robot/page_language.h"
#include "robot/password_hash.h"
#include "robot/rate_limit.h"
#include "robot/utc_time.h"

namespace logwer {
namespace {

TEST(PageLanguage, PolishUnlessAskedOrPreferred) {
  struct TCase {
    const char* Query;
    const char* AcceptLanguage;
    TLanguage Expected;
  };
  const TLanguage pl = TLanguage::kPolish;
  const TLanguage en = TLanguage::kEnglish;
  const TCase cases[] = {
      {"", "", pl},
      {"en", "", en},
      {"EN", "pl", en},
      {"pl", "en-GB", pl},
      {"de", "en", en},  // a language the robot lacks: the browser decides
      {"", "en-US,en;q=0.9", en},
      {"", "pl-PL,pl;q=0.9,en-US;q=0.8,en;q=0.7", pl},
      {"", "de-DE,de;q=0.9,en;q=0.8", en},
      {"", "en;q=0.5, pl;q=0.8", pl},
      {"", "pl;q=0.5, en;q=0.8", en},
      {"", "en, pl", en},  // equal weights: the first
      {"", "pl, en", pl},
      {"", "fr, de", pl},
      {"", "english, plx", pl},  // no such languages
      {"", "en;q=0, pl;q=0", pl},
      {"", "en;q=zz", pl},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(PageLanguage(c.Query, c.AcceptLanguage), c.Expected)
        << c.Query << " | " << c.AcceptLanguage;
  }
}

TEST(AdminLogin, ReadsTheBasicAuthenticationHeader) {
  EXPECT_EQ(BasicPassword("Basic YWRtaW46c2VrcmV0"), "sekret");   // admin:sekret
  EXPECT_EQ(BasicPassword("basic  YWRtaW46c2VrcmV0"), "sekret");  // any letter case
  EXPECT_EQ(BasicPassword("Basic OmE6Yg=="), "a:b");              // ":a:b"
  for (const char* bad : {"", "Basic", "Basic ", "Bearer YWRtaW46c2VrcmV0", "Basic !!!",
                          "Basic YWRtaW4="}) {  // "admin", no colon
    EXPECT_FALSE(BasicPassword(bad)) << bad;
  }
}

TEST(AdminLogin, AdmitsThePasswordOfTheHashAlone) {
  TAdminLogin off(std::nullopt);
  EXPECT_FALSE(off.Enabled());
  EXPECT_FALSE(off.Admits("Basic YWRtaW46c2VrcmV0", TAdminLogin::TClock::now()));

  TAdminLogin login(ParsePasswordHash(HashPassword("sekret", 10000)));
  const auto now = TAdminLogin::TClock::now();
  EXPECT_TRUE(login.Admits("Basic YWRtaW46c2VrcmV0", now));
  EXPECT_TRUE(login.Admits("Basic YWRtaW46c2VrcmV0", now + std::chrono::hours(1)));
  EXPECT_FALSE(login.Admits("Basic YWRtaW46c2VrcmVU", now));  // admin:sekreT
  EXPECT_FALSE(login.Admits("", now));
}

TEST(Deadline, IsAMinuteOfTheCalendarInUtc) {
  const std::optional<TUtcSeconds> deadline = ParseDeadline("2024-04-08T23:59Z");
  ASSERT_TRUE(deadline);
  EXPECT_EQ(UtcStamp(*deadline), "2024-04-08T23:59:00Z");
  EXPECT_EQ(ShownUtcMinute(*deadline), "2024-04-08 23:59 UTC");
  EXPECT_EQ(UtcStamp(*ParseDeadline("2024-02-29T00:00Z")), "2024-02-29T00:00:00Z");
  for (const char* bad : {"", "2024-04-08", "2024-04-08T23:59", "2024-04-08 23:59Z",
                          "2023-02-29T12:00Z", "2024-13-01T00:00Z", "2024-04-08T24:00Z",
                          "2024-04-08T23:60Z", "2024-4-8T23:59Z", "2024-04-08T23:59Z "}) {
    EXPECT_FALSE(ParseDeadline(bad)) << bad;
  }
}

TEST(HtmlEscaped, LeavesNoMarkupOfTheValue) {
  EXPECT_EQ(HtmlEscaped("<script>alert('x' & \"y\")</script>"),
            "&lt;script&gt;alert(&#39;x&#39; &amp; &quot;y&quot;)&lt;/script&gt;");
  EXPECT_EQ(HtmlEscaped("Łódź"), "Łódź");
  EXPECT_EQ(HtmlEscaped("a\xff"), "a\xEF\xBF\xBD");  // no UTF-8: the replacement character
}

TEST(RateLimit, CountsEachAddressOverTheLastMinute) {
  TRateLimit limit(3);
  const auto start = TRateLimit::TClock::now();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(limit.Allow("10.0.0.1", start + std::chrono::seconds(i)));
  }
  EXPECT_FALSE(limit.Allow("10.0.0.1", start + std::chrono::seconds(10)));
  EXPECT_TRUE(limit.Exhausted("10.0.0.1", start + std::chrono::seconds(10)));
  EXPECT_TRUE(limit.Allow("10.0.0.2", start + std::chrono::seconds(10)));
  // A minute after the first attempt, one more may come; a refused one counted nothing.
  EXPECT_TRUE(limit.Allow("10.0.0.1", start + std::chrono::seconds(60)));
  EXPECT_FALSE(limit.Allow("10.0.0.1", start + std::chrono::seconds(60)));
  EXPECT_TRUE(limit.Allow("10.0.0.1", start + std::chrono::seconds(62)));

  TRateLimit unlimited(0);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(unlimited.Allow("10.0.0.1", start));
  }
}

TEST(RateLimit, ForgetsTheQuietestAddressesBeyondItsSize) {
  TRateLimit limit(1, 2);
  const auto now = TRateLimit::TClock::now();
  EXPECT_TRUE(limit.Allow("a", now));
  EXPECT_TRUE(limit.Allow("b", now));
  EXPECT_FALSE(limit.Allow("a", now));  // a is the latest now
  EXPECT_TRUE(limit.Allow("c", now));   // b goes
  EXPECT_TRUE(limit.Allow("b", now));
  EXPECT_FALSE(limit.Allow("c", now));
}

}  // namespace
}  // namespace logwer
