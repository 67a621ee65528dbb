// The parts of a command line, shared by logwer-check and logwer-score.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace logwer {

// One part of a command line of logwer-check or logwer-score.
struct TCommandArgument {
  enum class TKind { kFolder, kFlag, kValue };
  TKind Kind = TKind::kFolder;
  std::string_view Name;   // the option ("--help" for -h); empty for the folder
  std::string_view Value;  // the option's value, or the folder
};

// What the reader of a part says: go on, end the reading at once (help, version), or stop at a
// problem, a one-line explanation.
struct TArgumentVerdict {
  bool Stop = false;
  std::optional<std::string> Problem;
};

// Reads a command line as both programs read theirs, in order, handing each part to take: a value
// follows its option as the next argument or after '=' (--lang=en); "--" ends the options, so
// that a folder beginning with '-' can follow it; "-" and anything else not beginning with '-'
// is the folder, of which there is one, and not empty; -h is --help. The options in flags take no
// value, those in valued one; any other is unknown. Returns the first problem, take's own or one
// of the line's (no folder, when take never stopped the reading).
std::optional<std::string> ReadCommandLine(
    std::span<const std::string_view> arguments, std::span<const std::string_view> flags,
    std::span<const std::string_view> valued,
    const std::function<TArgumentVerdict(const TCommandArgument&)>& take);

// The same reading for a program that takes options only: an argument that is no option is a
// problem, and none is missed.
std::optional<std::string> ReadOptionsOnly(
    std::span<const std::string_view> arguments, std::span<const std::string_view> flags,
    std::span<const std::string_view> valued,
    const std::function<TArgumentVerdict(const TCommandArgument&)>& take);

// A text in the quotes the programs' explanations use: 'text'.
std::string QuotedArgument(std::string_view text);

}  // namespace logwer
