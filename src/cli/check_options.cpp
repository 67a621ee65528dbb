// The reading of logwer-check's options, the help text, and the usage error for every argument
// that does not fit.
#include "cli/check_options.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <string>

#include "checking/rules/calendar_date.h"
#include "checking/text/byte_text.h"
#include "cli/command_line.h"
#include "cli/system_text.h"
#include "settings/settings_location.h"
#include "settings/settings_store.h"

namespace logwer {

namespace {

constexpr std::string_view kHelpStart =
    R"(Usage: logwer-check [OPTIONS] FOLDER
Checks the logs (*.cbr, *.log) of FOLDER as Logwer's "Start" does: writes the
first bad record of each log, under its message, to FOLDER/_logwer.txt, prints
one line per log with a finding ("NAME: MESSAGE RECORD"; a record longer than
64 KiB shows its start and an ellipsis), then a summary.

The criteria come from the settings file of the program Logwer when it exists,
else from the initial values; each option below replaces one setting of them.
That file is logwer.ini beside the executable when one is there or the user
may write to the executable's folder (a copy unpacked anywhere), otherwise
)";

constexpr std::string_view kHelpOptions =
    R"(
  --settings FILE       read the criteria from FILE instead; a FILE that does
                        not exist or cannot be read (no regular file, larger
                        than 64 KiB) gives the initial values
  --rules LIST|none     the enabled rules, replacing all seven switches; LIST is
                        a comma-separated subset of date,time,band,reports,
                        sent-group,received-group,category
  --date YYYY-MM-DD     contest date, from 1601-01-01 to 9999-12-31
  --start TEXT          first permitted time, taken as typed (not trimmed; it
                        may be empty)
  --end TEXT            last permitted time, likewise
  --bands LIST|none     permitted bands, a comma-separated subset of
                        160M,80M,40M,20M,15M,10M,2M,70CM (letter case ignored)
  --sent-kind KIND      class of the sent exchange group: digits, letters,
                        digits-letters or none (not tested)
  --received-kind KIND  class of the received exchange group, likewise
  -h, --help            show this help and exit
  --version             show the version and exit

A value follows its option either as the next argument or after '='
(--date=2009-01-04); --start= gives an empty time. An option given more than
once counts as given last. A list may not hold an empty item or a name twice.
'--' ends the options, so that a FOLDER beginning with '-' can follow it.

Exit status: 0 when no log has a finding, 1 when at least one has, 2 on a usage
error or an I/O error (whose message goes to standard error).
)";

constexpr std::array<const char*, 7> kRuleNames = {
    "date", "time", "band", "reports", "sent-group", "received-group", "category"};
constexpr std::array<const char*, 4> kGroupKindNames = {"digits", "letters", "digits-letters",
                                                        "none"};
constexpr std::array<TGroupKind, 4> kGroupKinds = {TGroupKind::gkDigits, TGroupKind::gkLetters,
                                                   TGroupKind::gkDigitsLetters, TGroupKind::gkNone};

using TProblem = std::optional<std::string>;

std::string JoinedNames(std::span<const char* const> names, std::string_view separator) {
  std::string joined;
  for (const char* name : names) {
    if (!joined.empty()) {
      joined += separator;
    }
    joined += name;
  }
  return joined;
}

bool SameName(std::string_view given, std::string_view name, bool ignoreCase) {
  if (!ignoreCase) {
    return given == name;
  }
  if (given.size() != name.size()) {
    return false;
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (AsciiUpper(given[i]) != AsciiUpper(name[i])) {
      return false;
    }
  }
  return true;
}

std::optional<std::size_t> IndexOfName(std::span<const char* const> names, std::string_view given,
                                       bool ignoreCase) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameName(given, names[i], ignoreCase)) {
      return i;
    }
  }
  return std::nullopt;
}

// Reads "none" or a comma-separated list of distinct names into the indexes of the names chosen.
template <std::size_t N>
TProblem ReadNameList(std::string_view option, std::string_view noun, std::string_view list,
                      const std::array<const char*, N>& names, bool ignoreCase,
                      std::bitset<N>& chosen) {
  chosen.reset();
  if (list == "none") {
    return std::nullopt;
  }
  if (list.empty()) {
    return "option " + QuotedArgument(option) + " needs a list (or 'none')";
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (item.empty()) {
      return "empty item in " + std::string(option) + " list " + QuotedArgument(list);
    }
    const std::optional<std::size_t> index = IndexOfName(names, item, ignoreCase);
    if (!index) {
      if (item == "none") {
        return "'none' must stand alone in " + std::string(option);
      }
      return "unknown " + std::string(noun) + " " + QuotedArgument(item) + " in " +
             std::string(option) + " (known: " + JoinedNames(names, ",") + ")";
    }
    if (chosen.test(*index)) {
      return std::string(noun) + " " + QuotedArgument(item) + " given twice in " +
             std::string(option);
    }
    chosen.set(*index);
    if (comma == std::string_view::npos) {
      return std::nullopt;
    }
    start = comma + 1;
  }
}

TProblem ReadRules(std::string_view option, std::string_view value, TCheckOptions& options) {
  std::bitset<kRuleNames.size()> chosen;
  if (TProblem problem = ReadNameList(option, "rule", value, kRuleNames, false, chosen)) {
    return problem;
  }
  options.Overrides.Rules = TRuleSwitches{.Date = chosen[0],
                                          .Time = chosen[1],
                                          .Band = chosen[2],
                                          .Reports = chosen[3],
                                          .SentGroup = chosen[4],
                                          .ReceivedGroup = chosen[5],
                                          .Category = chosen[6]};
  return std::nullopt;
}

TProblem ReadBands(std::string_view option, std::string_view value, TCheckOptions& options) {
  std::bitset<kBandCount> chosen;
  if (TProblem problem = ReadNameList(option, "band", value, kBandNames, true, chosen)) {
    return problem;
  }
  TBandSet bands;
  for (std::size_t i = 0; i < kBandCount; ++i) {
    bands.Set(static_cast<TBand>(i), chosen[i]);
  }
  options.Overrides.Bands = bands;
  return std::nullopt;
}

std::optional<TGroupKind> GroupKindNamed(std::string_view value) {
  const std::optional<std::size_t> index = IndexOfName(kGroupKindNames, value, false);
  if (!index) {
    return std::nullopt;
  }
  return kGroupKinds[*index];
}

TProblem ReadGroupKind(std::string_view option, std::string_view value,
                       std::optional<TGroupKind>& kind) {
  kind = GroupKindNamed(value);
  if (!kind) {
    return "unknown kind " + QuotedArgument(value) + " for " + std::string(option) +
           " (known: " + JoinedNames(kGroupKindNames, ", ") + ")";
  }
  return std::nullopt;
}

TProblem ReadSentKind(std::string_view option, std::string_view value, TCheckOptions& options) {
  return ReadGroupKind(option, value, options.Overrides.SentGroupKind);
}

TProblem ReadReceivedKind(std::string_view option, std::string_view value, TCheckOptions& options) {
  return ReadGroupKind(option, value, options.Overrides.ReceivedGroupKind);
}

// The number of the digits text[first..first+count), all of which must be decimal digits.
std::optional<int> DecimalNumber(std::string_view text, std::size_t first, std::size_t count) {
  int number = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    if (!IsDecimalDigit(text[i])) {
      return std::nullopt;
    }
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

std::optional<TDate> IsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const std::optional<int> year = DecimalNumber(text, 0, 4);
  const std::optional<int> month = DecimalNumber(text, 5, 2);
  const std::optional<int> day = DecimalNumber(text, 8, 2);
  if (!year || !month || !day) {
    return std::nullopt;
  }
  const TDate date{*year, *month, *day};
  if (!IsValidDate(date) || date < kEarliestPickerDate || date > kLatestPickerDate) {
    return std::nullopt;
  }
  return date;
}

TProblem ReadDate(std::string_view option, std::string_view value, TCheckOptions& options) {
  options.Overrides.ContestDate = IsoDate(value);
  if (!options.Overrides.ContestDate) {
    return "invalid date " + QuotedArgument(value) + " for " + std::string(option) +
           ": expected a real date YYYY-MM-DD from 1601-01-01 to 9999-12-31";
  }
  return std::nullopt;
}

// The hours arrive as UTF-8 from the terminal; the rules compare Windows-1250 bytes.
TProblem ReadStart(std::string_view, std::string_view value, TCheckOptions& options) {
  options.Overrides.StartTime = ArgumentToCp1250(value);
  return std::nullopt;
}

TProblem ReadEnd(std::string_view, std::string_view value, TCheckOptions& options) {
  options.Overrides.EndTime = ArgumentToCp1250(value);
  return std::nullopt;
}

TProblem ReadSettings(std::string_view option, std::string_view value, TCheckOptions& options) {
  if (value.empty()) {
    return "option " + QuotedArgument(option) + " needs a file name";
  }
  options.SettingsPath = std::string(value);
  return std::nullopt;
}

struct TValueOption {
  std::string_view Name;
  TProblem (*Read)(std::string_view option, std::string_view value, TCheckOptions& options);
};

constexpr std::array<TValueOption, 8> kValueOptions = {{
    {"--settings", ReadSettings},
    {"--rules", ReadRules},
    {"--date", ReadDate},
    {"--start", ReadStart},
    {"--end", ReadEnd},
    {"--bands", ReadBands},
    {"--sent-kind", ReadSentKind},
    {"--received-kind", ReadReceivedKind},
}};

const TValueOption* ValueOption(std::string_view name) {
  for (const TValueOption& option : kValueOptions) {
    if (option.Name == name) {
      return &option;
    }
  }
  return nullptr;
}

std::optional<TCheckAction> FlagAction(std::string_view name) {
  if (name == "--help") {
    return TCheckAction::ShowHelp;
  }
  if (name == "--version") {
    return TCheckAction::ShowVersion;
  }
  return std::nullopt;
}

TCheckOptions OnlyAction(TCheckAction action) {
  TCheckOptions options;
  options.Action = action;
  return options;
}

}  // namespace

std::variant<TCheckOptions, TUsageError> ParseCheckOptions(
    std::span<const std::string_view> arguments) {
  static constexpr std::string_view kFlags[] = {"--help", "--version"};
  std::array<std::string_view, kValueOptions.size()> valued{};
  for (std::size_t i = 0; i < kValueOptions.size(); ++i) {
    valued[i] = kValueOptions[i].Name;
  }
  TCheckOptions options;
  const TProblem problem =
      ReadCommandLine(arguments, kFlags, valued, [&](const TCommandArgument& part) {
        switch (part.Kind) {
          case TCommandArgument::TKind::kFolder:
            options.Folder = std::string(part.Value);
            return TArgumentVerdict{};
          case TCommandArgument::TKind::kFlag:
            // Help and version ignore the rest of the command line.
            options = OnlyAction(*FlagAction(part.Name));
            return TArgumentVerdict{.Stop = true, .Problem = std::nullopt};
          case TCommandArgument::TKind::kValue:
            break;
        }
        return TArgumentVerdict{
            .Stop = false, .Problem = ValueOption(part.Name)->Read(part.Name, part.Value, options)};
      });
  if (problem) {
    return TUsageError{*problem};
  }
  return options;
}

std::string HelpText(std::string_view settingsPath) {
  std::string help(kHelpStart);
  help += "  ";
  help += kUserSettingsPlace;
  help += "\nFor this copy and user that is\n  ";
  help += settingsPath;
  help += "\n";
  help += kHelpOptions;
  return help;
}

}  // namespace logwer
