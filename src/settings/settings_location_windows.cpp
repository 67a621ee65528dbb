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
#include "settings/settings_location.h"
#include "settings/settings_store.h"

namespace logwer {

namespace {

// The path in the ANSI code page the program's file functions take; nullopt when a character of
// it has no place there (a best-fit look-alike would name another folder).
std::optional<std::string> AnsiPath(const wchar_t* path) {
  BOOL lost = FALSE;
  const int size =
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, nullptr, 0, nullptr, &lost);
  if (size <= 0 || lost) {
    return std::nullopt;
  }
  std::string ansi(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, ansi.data(), size, nullptr,
                        nullptr);
  ansi.pop_back();  // the terminating NUL
  return ansi;
}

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
    const HANDLE file = ::CreateFileA(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      return false;
    }
    ::CloseHandle(file);
    return true;
  }

  // The known folder of the user's roaming application data, which %APPDATA% names: asked of
  // the system, since a program started with a trimmed environment lacks the variable.
  std::optional<std::string> UserSettingsFolder() const override {
    PWSTR roaming = nullptr;
    const HRESULT result =
        ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming);
    std::optional<std::string> folder;
    if (SUCCEEDED(result)) {
      folder = AnsiPath(roaming);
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
