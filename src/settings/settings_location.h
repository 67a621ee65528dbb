// Where logwer.ini lives. A copy of the program in a folder of the user's keeps the file beside
// itself, as the program always did; an installed program, whose folder no user may write
// (/usr/bin, Program Files), keeps it in the user's own settings folder instead.
#pragma once

#include <optional>
#include <string>

namespace logwer {

// What choosing the place asks of the machine, so that tests can hand in a machine of their own.
// Paths are file-system bytes; folders end in the system's separator.
class TSettingsMachine {
 public:
  virtual ~TSettingsMachine() = default;
  // The folder of the running executable.
  virtual std::string ExecutableFolder() const = 0;
  virtual bool FileExists(const std::string& path) const = 0;
  // Whether this user may create files in folder.
  virtual bool FolderWritable(const std::string& folder) const = 0;
  // Logwer's folder among the user's own settings (on Linux $XDG_CONFIG_HOME/logwer/, on Windows
  // %APPDATA%\Logwer\); nullopt when the machine names no such place.
  virtual std::optional<std::string> UserSettingsFolder() const = 0;
};

// logwer.ini beside the executable where one stands there or the user may write that folder;
// otherwise logwer.ini in the user's settings folder (beside the executable after all when the
// machine names none, so that a save says which file it could not write).
std::string SettingsPathOn(const TSettingsMachine& machine);

// The machine the program runs on.
const TSettingsMachine& ThisMachine();

// Where an installed program keeps the file, for the user to read (UTF-8).
extern const char* const kUserSettingsPlace;

// Makes the user's settings folder, and any folder on the way to it, when path is the settings
// file in it and the folder is missing: an installed program's first save comes before its
// folder. Any other path is left alone, its folder being the user's to make. Raises
// std::system_error with the system's error code.
void MakeUserSettingsFolder(const std::string& path, const TSettingsMachine& machine);

// The settings file of the desktop program, which logwer-check reads when no other is named.
std::string DefaultSettingsPath();

}  // namespace logwer
