/*
 * Gives command lines to ParseScoreOptions and compares what comes back: either the options or a
 * usage error with its explanation. No program is started and no files are prepared, so paths here
 * are plain text. The tests go from lines that are accepted, through those that end early with
 * help or version, to those that are refused.
 */
#include "score_cli/score_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace logwer {
namespace {

// Lets a test write the arguments as a braced list. The views point to string literals, so they
// stay valid after the call.
std::variant<TScoreOptions, TUsageError> Parse(std::vector<std::string_view> arguments) {
  return ParseScoreOptions(arguments);
}

TEST(ScoreOptionsTest, ReadsEveryOptionInEitherForm) {
  // Fields not set here must come back with their defaults.
  TScoreOptions expected;
  expected.ContestPath = "sp-dx.toml";
  expected.Language = TLanguage::kEnglish;
  expected.OutputFolder = "out";
  expected.Folder = "logs";
  EXPECT_EQ(
      Parse({"--check-only", "--contest", "sp-dx.toml", "--lang", "en", "--out", "out", "logs"}),
      (std::variant<TScoreOptions, TUsageError>(expected)));
  // Options may follow the folder, and of two --lang the later one wins.
  EXPECT_EQ(Parse({"logs", "--out=out", "--lang=pl", "--lang=en", "--contest=sp-dx.toml",
                   "--check-only"}),
            (std::variant<TScoreOptions, TUsageError>(expected)));

  // After "--" a word that starts with a dash is the folder, not an option.
  TScoreOptions plain;
  plain.Folder = "-logs";
  EXPECT_EQ(Parse({"--check-only", "--", "-logs"}),
            (std::variant<TScoreOptions, TUsageError>(plain)));
  EXPECT_EQ(std::get<TScoreOptions>(Parse({"--check-only", "logs"})).Language, TLanguage::kPolish);
}

TEST(ScoreOptionsTest, HelpAndVersionEndTheReading) {
  // --bogus alone would be an error, but reading stops at -h.
  EXPECT_EQ(std::get<TScoreOptions>(Parse({"logs", "-h", "--bogus"})).Action,
            TScoreAction::ShowHelp);
  EXPECT_EQ(std::get<TScoreOptions>(Parse({"--help", "--bogus"})).Action, TScoreAction::ShowHelp);
  EXPECT_EQ(std::get<TScoreOptions>(Parse({"--version"})).Action, TScoreAction::ShowVersion);
}

TEST(ScoreOptionsTest, ExplainsEveryCommandLineItCannotRun) {
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"logs"},
       "--check-only is needed: this version checks the logs one by one; the cross-check and "
       "the results come later"},
      {{"--check-only"}, "no folder given"},
      {{"--check-only", "a", "b"}, "more than one folder given: 'a' and 'b'"},
      {{"--check-only", ""}, "the folder name is empty"},
      {{"--check-only", "--lang", "de", "logs"},
       "unknown language 'de' for --lang (known: pl, en)"},
      {{"--check-only", "logs", "--out"}, "option '--out' needs a value"},
      {{"--check-only", "--out=", "logs"}, "option '--out' needs a folder name"},
      {{"--check-only", "--contest", "", "logs"}, "option '--contest' needs a file name"},
      {{"--check-only=yes", "logs"}, "option '--check-only' takes no value"},
      {{"--check-only", "--cty", "x", "logs"}, "unknown option '--cty'"},
      {{"--check-only", "-x", "logs"}, "unknown option '-x'"},
  };
  // The whole explanation is compared, as the user sees it.
  for (const auto& [arguments, explanation] : cases) {
    const auto parsed = Parse(arguments);
    // Must stop the test on failure, since std::get below throws if options came back.
    ASSERT_TRUE(std::holds_alternative<TUsageError>(parsed)) << explanation;
    EXPECT_EQ(std::get<TUsageError>(parsed).Explanation, explanation);
  }
}

}  // namespace
}  // namespace logwer
