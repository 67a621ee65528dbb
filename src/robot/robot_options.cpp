// logwer-robot's options read one by one, each value checked, and its help.
#include "robot/robot_options.h"

#include <charconv>

#include "cli/command_line.h"

namespace logwer {

namespace {

constexpr std::string_view kHelpText =
    R"(Usage: logwer-robot --folder DIR [--contest FILE] [--listen ADDR:PORT]
                    [--deadline YYYY-MM-DDTHH:MMZ] [--admin-password-file FILE]
                    [--max-log-size BYTES] [OPTIONS]
       logwer-robot --hash-password
A web server through which the stations of a contest send their logs: each log
is checked at once by the contest's rules, and the station gets a receipt with
every finding. Each station's last log is kept as DIR/CALL.log, the earlier
ones under DIR/_history/, the record of every submission in
DIR/_logwer_robot.sqlite.

  --folder DIR           the contest's folder, where the logs go
  --contest FILE         the contest definition: a TOML file, or the name of a
                         shipped one (sp-dx-contest, cwops-cwt, lz-open-80m,
                         generic); without it the generic contest
  --listen ADDR:PORT     where to listen (default 127.0.0.1:8080; port 0: any
                         free port); [::1]:8080 for IPv6
  --deadline TIME        no upload is taken from this moment on, UTC, written
                         YYYY-MM-DDTHH:MMZ (2024-04-08T23:59Z)
  --admin-password-file FILE
                         the hash of the organiser's password for /admin, made
                         by --hash-password; without it /admin is off
  --max-log-size BYTES   the largest log taken (default 2097152)
  --max-connections N    connections at once (default 128)
  --request-time SECONDS how long a request may take (default 60)
  --uploads-per-minute N uploads an address may make in a minute (default 10;
                         0: no limit)
  --trusted-proxy ADDR   the reverse proxy's address: its requests give the
                         client's address in X-Real-IP
  --hash-password        read a password from standard input and print its
                         salted hash for --admin-password-file
  -h, --help             show this help and exit
  --version              show the version and exit

A value follows its option either as the next argument or after '='
(--listen=0.0.0.0:8080). An option given more than once counts as given last.

Exit status: 0 when the server was stopped (SIGTERM, SIGINT), 2 on a usage
error, a bad contest definition or a folder or database that cannot be used
(the message goes to standard error).
)";

template <typename TNumber>
bool ReadNumber(std::string_view text, TNumber& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// 127.0.0.1:8080, [::1]:8080, localhost:8080.
bool ReadListen(std::string_view text, std::string& host, int& port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) {
    return false;
  }
  std::string_view address = text.substr(0, colon);
  if (address.front() == '[') {
    if (address.size() < 3 || address.back() != ']') {
      return false;
    }
    address = address.substr(1, address.size() - 2);
  } else if (address.find(':') != std::string_view::npos) {
    return false;  // IPv6 needs its brackets
  }
  if (!ReadNumber(text.substr(colon + 1), port) || port < 0 || port > 65535) {
    return false;
  }
  host = std::string(address);
  return true;
}

TRobotOptions OnlyAction(TRobotAction action) {
  TRobotOptions options;
  options.Action = action;
  return options;
}

}  // namespace

std::variant<TRobotOptions, TUsageError> ParseRobotOptions(
    std::span<const std::string_view> arguments) {
  static constexpr std::string_view kFlags[] = {"--help", "--version", "--hash-password"};
  static constexpr std::string_view kValued[] = {"--folder",
                                                 "--contest",
                                                 "--listen",
                                                 "--deadline",
                                                 "--admin-password-file",
                                                 "--max-log-size",
                                                 "--max-connections",
                                                 "--request-time",
                                                 "--uploads-per-minute",
                                                 "--trusted-proxy"};
  TRobotOptions options;
  bool hashPassword = false;
  const std::optional<std::string> problem =
      ReadOptionsOnly(arguments, kFlags, kValued, [&](const TCommandArgument& part) {
        TArgumentVerdict verdict;
        const std::string value(part.Value);
        auto bad = [&](const std::string& what) {
          verdict.Problem = "option " + QuotedArgument(part.Name) + " needs " + what + ", not " +
                            QuotedArgument(part.Value);
        };
        if (part.Kind == TCommandArgument::TKind::kFlag) {
          if (part.Name == "--hash-password") {
            hashPassword = true;
          } else {
            options = OnlyAction(part.Name == "--help" ? TRobotAction::ShowHelp
                                                       : TRobotAction::ShowVersion);
            verdict.Stop = true;
          }
        } else if (part.Name == "--folder") {
          if (value.empty()) {
            bad("a folder");
          }
          options.Folder = value;
        } else if (part.Name == "--contest") {
          if (value.empty()) {
            bad("a file");
          }
          options.Contest = value;
        } else if (part.Name == "--listen") {
          if (!ReadListen(value, options.Host, options.Port)) {
            bad("ADDR:PORT");
          }
        } else if (part.Name == "--deadline") {
          options.Deadline = ParseDeadline(value);
          if (!options.Deadline) {
            bad("a time written YYYY-MM-DDTHH:MMZ");
          }
        } else if (part.Name == "--admin-password-file") {
          if (value.empty()) {
            bad("a file");
          }
          options.AdminPasswordFile = value;
        } else if (part.Name == "--max-log-size") {
          if (!ReadNumber(value, options.MaxLogSize) || options.MaxLogSize == 0) {
            bad("a number of bytes above 0");
          }
        } else if (part.Name == "--max-connections") {
          if (!ReadNumber(value, options.MaxConnections) || options.MaxConnections == 0 ||
              options.MaxConnections > 10000) {
            bad("a number from 1 to 10000");
          }
        } else if (part.Name == "--request-time") {
          long seconds = 0;
          if (!ReadNumber(value, seconds) || seconds <= 0 || seconds > 86400) {
            bad("a number of seconds from 1 to 86400");
          }
          options.RequestTime = std::chrono::seconds(seconds);
        } else if (part.Name == "--uploads-per-minute") {
          if (!ReadNumber(value, options.UploadsPerMinute)) {
            bad("a number");
          }
        } else {
          if (value.empty()) {
            bad("an address");
          }
          options.TrustedProxy = value;
        }
        return verdict;
      });
  if (problem) {
    return TUsageError{*problem};
  }
  if (options.Action != TRobotAction::Serve) {
    return options;
  }
  if (hashPassword) {
    return OnlyAction(TRobotAction::HashPassword);
  }
  if (options.Folder.empty()) {
    return TUsageError{"no folder given (--folder DIR)"};
  }
  return options;
}

std::string_view RobotHelpText() {
  return kHelpText;
}

}  // namespace logwer
