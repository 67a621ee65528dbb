// Files and full paths of the settings on Linux, through the standard library's file system.
#include <filesystem>
#include <system_error>

#include "settings/settings_path.h"

namespace logwer {

bool FileStandsAt(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

}  // namespace logwer
