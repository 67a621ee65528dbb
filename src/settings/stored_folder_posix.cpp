// On Linux the settings file holds the folder's own bytes, as the file system spells them.
#include "settings/stored_folder.h"

namespace logwer {

std::optional<std::string> StoredFolderText(const std::string& folder) {
  return folder;
}

std::string FolderFromStoredText(const std::string& text) {
  return text;
}

}  // namespace logwer
