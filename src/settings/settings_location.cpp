// The choice between logwer.ini beside the program and in the user's settings folder.
#include "settings/settings_location.h"

#include "settings/settings_folder.h"
#include "settings/settings_store.h"

namespace logwer {

std::string SettingsPathOn(const TSettingsMachine& machine) {
  const std::string folder = machine.ExecutableFolder();
  const std::string beside = folder + kSettingsFileName;
  if (machine.FileExists(beside) || machine.FolderWritable(folder)) {
    return beside;
  }
  const std::optional<std::string> own = machine.UserSettingsFolder();
  return own ? *own + kSettingsFileName : beside;
}

void MakeUserSettingsFolder(const std::string& path, const TSettingsMachine& machine) {
  const std::optional<std::string> folder = machine.UserSettingsFolder();
  if (folder && path == *folder + kSettingsFileName) {
    MakePrivateFolders(folder->substr(0, folder->size() - 1));  // without the last separator
  }
}

std::string DefaultSettingsPath() {
  return SettingsPathOn(ThisMachine());
}

}  // namespace logwer
