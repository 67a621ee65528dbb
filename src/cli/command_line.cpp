// A command line cut into options, their values and the rest, with an unknown option told as
// the user typed it.
#include "cli/command_line.h"

#include <algorithm>

namespace logwer {

namespace {

bool Names(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string QuotedArgument(std::string_view text) {
  // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string(text).
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

namespace {

std::optional<std::string> ReadArguments(
    std::span<const std::string_view> arguments, std::span<const std::string_view> flags,
    std::span<const std::string_view> valued,
    const std::function<TArgumentVerdict(const TCommandArgument&)>& take, bool takesFolder) {
  std::optional<std::string_view> folder;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    TCommandArgument part;
    if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
      if (!takesFolder) {
        return "unexpected argument " + QuotedArgument(argument);
      }
      if (folder) {
        return "more than one folder given: " + QuotedArgument(*folder) + " and " +
               QuotedArgument(argument);
      }
      if (argument.empty()) {
        return "the folder name is empty";
      }
      folder = argument;
      part.Value = argument;
    } else if (argument == "--") {
      optionsEnded = true;
      continue;
    } else if (argument == "-h") {
      part.Kind = TCommandArgument::TKind::kFlag;
      part.Name = "--help";
    } else {
      const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
      part.Name = argument.substr(0, equals);
      if (Names(flags, part.Name)) {
        if (equals != argument.npos) {
          return "option " + QuotedArgument(part.Name) + " takes no value";
        }
        part.Kind = TCommandArgument::TKind::kFlag;
      } else if (Names(valued, part.Name)) {
        part.Kind = TCommandArgument::TKind::kValue;
        if (equals != argument.npos) {
          part.Value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
          part.Value = arguments[++i];
        } else {
          return "option " + QuotedArgument(part.Name) + " needs a value";
        }
      } else {
        return "unknown option " + QuotedArgument(part.Name);
      }
    }
    TArgumentVerdict verdict = take(part);
    if (verdict.Problem) {
      return verdict.Problem;
    }
    if (verdict.Stop) {
      return std::nullopt;
    }
  }
  if (!folder && takesFolder) {
    return "no folder given";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadCommandLine(
    std::span<const std::string_view> arguments, std::span<const std::string_view> flags,
    std::span<const std::string_view> valued,
    const std::function<TArgumentVerdict(const TCommandArgument&)>& take) {
  return ReadArguments(arguments, flags, valued, take, true);
}

std::optional<std::string> ReadOptionsOnly(
    std::span<const std::string_view> arguments, std::span<const std::string_view> flags,
    std::span<const std::string_view> valued,
    const std::function<TArgumentVerdict(const TCommandArgument&)>& take) {
  return ReadArguments(arguments, flags, valued, take, false);
}

}  // namespace logwer
