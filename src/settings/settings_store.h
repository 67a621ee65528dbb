// Loading and saving the rule settings and the chosen folder in logwer.ini.
#pragma once

#include <string>

#include "checking/rules/calendar_date.h"
#include "checking/rules/check_criteria.h"
#include "settings/short_date_format.h"

namespace logwer {

inline constexpr const char* kSettingsFileName = "logwer.ini";

// The dates the contest date picker accepts; a stored date outside them loads as today.
inline constexpr TDate kEarliestPickerDate{1601, 1, 1};
inline constexpr TDate kLatestPickerDate{9999, 12, 31};

// What loading needs from the world, injected so that tests do not depend on the machine.
struct TSettingsEnvironment {
  TShortDateFormat DateFormat;
  TDate Today;
};

bool SettingsFileExists(const std::string& path);

// Reads every rule setting into criteria, each key with the criteria's current value as its
// default. Call only when the file exists.
void LoadRules(const std::string& path, TCheckCriteria& criteria, const TSettingsEnvironment& env);
// The stored folder ("Parametry"/"Katalog") as the program holds paths (stored_folder.h),
// currentFolder when missing.
std::string LoadFolder(const std::string& path, const std::string& currentFolder);
// Writes every key, the folder last, keeping the lines of the file that Logwer does not own. The
// user's settings folder is made first when path lies in it (MakeUserSettingsFolder). Raises
// EIniFileError ("Unable to write to <path>") and leaves the old file unchanged on failure.
void SaveAll(const std::string& path, const TCheckCriteria& criteria, const std::string& folder,
             const TShortDateFormat& dateFormat);

}  // namespace logwer
