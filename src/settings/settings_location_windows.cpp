// The settings location on Windows: the executable's folder, whether it may be written, and
// %APPDATA%.
#include <windows.h>
// After windows.h, which they build on.
#include <knownfolders.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "checking/system/executable_folder.h"
#include "checking/system/wide_path_windows.h"
#include "settings/settings_location.h"
#include "settings/settings_store.h"

namespace logwer {

namespace {

class TWindowsMachine final : public TSettingsMachine {
 public:
  std::string ExecutableFolder() const override { return logwer::ExecutableFolder(); }

  bool FileExists(const std::string& path) const override { return SettingsFileExists(path); }

  // Windows decides by access lists, by the medium and by policies of its own: the one sure
  // answer is a file created there. It goes when its handle is closed, or when the process ends
  // before that.
  bool FolderWritable(const std::string& folder) const override {
    const std::string probe =
        folder + ".logwer-write-test-" + std::to_string(::GetCurrentProcessId()) + ".tmp";
    const HANDLE file = ::CreateFileW(
        WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      return false;
    }
    ::CloseHandle(file);
    return true;
  }

  // The known folder of the user's roaming application data, which %APPDATA% names: asked of
  // the system, since a program started with a trimmed environment lacks the variable. Any name
  // the user's profile has will do (C:\Users\Łukasz on an English Windows).
  std::optional<std::string> UserSettingsFolder() const override {
    PWSTR roaming = nullptr;
    const HRESULT result =
        ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming);
    std::optional<std::string> folder;
    if (SUCCEEDED(result)) {
      folder = PathFromWide(roaming);
    }
    ::CoTaskMemFree(roaming);  // owed even when the call failed
    if (!folder) {
      return std::nullopt;
    }
    return *folder + "\\Logwer\\";
  }
};

}  // namespace

const char* const kUserSettingsPlace = "%APPDATA%\\Logwer\\logwer.ini";

const TSettingsMachine& ThisMachine() {
  static const TWindowsMachine machine;
  return machine;
}

}  // namespace logwer
