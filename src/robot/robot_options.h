// What logwer-robot's command line asks for, read as logwer-check and logwer-score read theirs.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/check_options.h"
#include "robot/utc_time.h"

namespace logwer {

enum class TRobotAction { Serve, HashPassword, ShowHelp, ShowVersion };

inline constexpr std::size_t kDefaultMaxLogSize = 2 * 1024 * 1024;

struct TRobotOptions {
  TRobotAction Action = TRobotAction::Serve;
  std::optional<std::string> Contest;  // a path or a shipped one's name; the generic one without
  std::string Folder;
  std::string Host = "127.0.0.1";
  int Port = 8080;
  std::optional<TUtcSeconds> Deadline;
  std::optional<std::string> AdminPasswordFile;
  std::size_t MaxLogSize = kDefaultMaxLogSize;
  std::size_t MaxConnections = 128;
  std::chrono::seconds RequestTime{60};
  std::size_t UploadsPerMinute = 10;
  std::optional<std::string> TrustedProxy;
};

std::variant<TRobotOptions, TUsageError> ParseRobotOptions(
    std::span<const std::string_view> arguments);

// The text of --help, ending in a line feed.
std::string_view RobotHelpText();

}  // namespace logwer
