// logwer-robot's command line: each option read into its setting, every bad one refused with a
// line that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "robot/robot_options.h"

namespace logwer {
namespace {

std::variant<TRobotOptions, TUsageError> Parse(std::vector<std::string_view> arguments) {
  return ParseRobotOptions(arguments);
}

TEST(RobotOptions, ReadsEverySetting) {
  const auto parsed =
      Parse({"--folder", "logs", "--contest=sp-dx-contest", "--listen", "0.0.0.0:8081",
             "--deadline", "2024-04-08T23:59Z", "--admin-password-file", "admin.hash",
             "--max-log-size", "500000", "--max-connections=5", "--request-time", "30",
             "--uploads-per-minute", "0", "--trusted-proxy", "127.0.0.1"});
  ASSERT_TRUE(std::holds_alternative<TRobotOptions>(parsed));
  const TRobotOptions& o = std::get<TRobotOptions>(parsed);
  EXPECT_EQ(o.Action, TRobotAction::Serve);
  EXPECT_EQ(o.Folder, "logs");
  EXPECT_EQ(o.Contest, "sp-dx-contest");
  EXPECT_EQ(o.Host, "0.0.0.0");
  EXPECT_EQ(o.Port, 8081);
  EXPECT_EQ(UtcStamp(*o.Deadline), "2024-04-08T23:59:00Z");
  EXPECT_EQ(o.AdminPasswordFile, "admin.hash");
  EXPECT_EQ(o.MaxLogSize, 500000u);
  EXPECT_EQ(o.MaxConnections, 5u);
  EXPECT_EQ(o.RequestTime, std::chrono::seconds(30));
  EXPECT_EQ(o.UploadsPerMinute, 0u);
  EXPECT_EQ(o.TrustedProxy, "127.0.0.1");
}

TEST(RobotOptions, HasSafeDefaults) {
  const TRobotOptions o = std::get<TRobotOptions>(Parse({"--folder", "logs"}));
  EXPECT_EQ(o.Host, "127.0.0.1");
  EXPECT_EQ(o.Port, 8080);
  EXPECT_FALSE(o.Contest);
  EXPECT_FALSE(o.Deadline);
  EXPECT_FALSE(o.AdminPasswordFile);
  EXPECT_EQ(o.MaxLogSize, 2u * 1024 * 1024);
  EXPECT_GT(o.UploadsPerMinute, 0u);
  EXPECT_FALSE(o.TrustedProxy);
}

TEST(RobotOptions, ListensOnIpv6InBrackets) {
  const TRobotOptions o = std::get<TRobotOptions>(Parse({"--folder=x", "--listen", "[::1]:0"}));
  EXPECT_EQ(o.Host, "::1");
  EXPECT_EQ(o.Port, 0);
}

TEST(RobotOptions, ActionsNeedNoFolder) {
  EXPECT_EQ(std::get<TRobotOptions>(Parse({"--hash-password"})).Action, TRobotAction::HashPassword);
  EXPECT_EQ(std::get<TRobotOptions>(Parse({"-h", "--bogus"})).Action, TRobotAction::ShowHelp);
  EXPECT_EQ(std::get<TRobotOptions>(Parse({"--version"})).Action, TRobotAction::ShowVersion);
}

TEST(RobotOptions, RefusesWhatItCannotUse) {
  struct TCase {
    std::vector<std::string_view> Arguments;
    const char* Explanation;
  };
  const TCase cases[] = {
      {{}, "no folder given (--folder DIR)"},
      {{"logs"}, "unexpected argument 'logs'"},
      {{"--folder"}, "option '--folder' needs a value"},
      {{"--folder", ""}, "option '--folder' needs a folder, not ''"},
      {{"--folder=x", "--listen", "8080"}, "option '--listen' needs ADDR:PORT, not '8080'"},
      {{"--folder=x", "--listen", "::1:8080"}, "option '--listen' needs ADDR:PORT, not '::1:8080'"},
      {{"--folder=x", "--listen", "host:65536"},
       "option '--listen' needs ADDR:PORT, not 'host:65536'"},
      {{"--folder=x", "--deadline", "2024-04-08 23:59"},
       "option '--deadline' needs a time written YYYY-MM-DDTHH:MMZ, not '2024-04-08 23:59'"},
      {{"--folder=x", "--max-log-size", "0"},
       "option '--max-log-size' needs a number of bytes above 0, not '0'"},
      {{"--folder=x", "--max-log-size", "2MB"},
       "option '--max-log-size' needs a number of bytes above 0, not '2MB'"},
      {{"--folder=x", "--max-connections", "0"},
       "option '--max-connections' needs a number from 1 to 10000, not '0'"},
      {{"--folder=x", "--request-time", "-1"},
       "option '--request-time' needs a number of seconds from 1 to 86400, not '-1'"},
      {{"--folder=x", "--uploads-per-minute", "ten"},
       "option '--uploads-per-minute' needs a number, not 'ten'"},
      {{"--folder=x", "--hash-password=yes"}, "option '--hash-password' takes no value"},
      {{"--folder=x", "--port", "80"}, "unknown option '--port'"},
  };
  for (const TCase& c : cases) {
    const auto parsed = ParseRobotOptions(c.Arguments);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(parsed)) << c.Explanation;
    EXPECT_EQ(std::get<TUsageError>(parsed).Explanation, c.Explanation);
  }
}

}  // namespace
}  // namespace logwer
