// The folder check from the command line: the settings file's criteria with the options over
// them, the listing, the run, and the console following it.
#include "cli/check_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "checking/run/log_folder_check.h"
#include "checking/system/log_listing.h"
#include "cli/console_output.h"
#include "cli/console_report.h"
#include "settings/settings_location.h"
#include "settings/settings_store.h"
#include "settings/short_date_format.h"
#include "settings/todays_date.h"

namespace logwer {

namespace {

TCheckCriteria CriteriaForRun(const TCheckOptions& options) {
  TCheckCriteria criteria;
  const std::string path = options.SettingsPath ? *options.SettingsPath : DefaultSettingsPath();
  if (SettingsFileExists(path)) {
    LoadRules(path, criteria, TSettingsEnvironment{TShortDateFormat::FromLocale(), TodaysDate()});
  }
  ApplyOverrides(options.Overrides, criteria);
  return criteria;
}

}  // namespace

int RunFolderCheck(const TCheckOptions& options) {
  const TCheckCriteria criteria = CriteriaForRun(options);
  const std::vector<std::string> fileNames = ListLogFiles(options.Folder);
  TConsoleOutput output(stdout);
  TConsoleReport console(output, fileNames);
  CheckLogFolder(options.Folder, fileNames, criteria, console);
  console.WriteSummary();
  output.Finish();
  return console.LogsWithFindings() > 0 ? kExitFinding : kExitNoFinding;
}

}  // namespace logwer
