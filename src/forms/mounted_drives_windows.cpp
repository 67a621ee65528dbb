// The drives on Windows: the drive letters, each with its volume label or network name, asked
// without the system's box for a drive that is not ready.
#include <windows.h>
// After windows.h, which it builds on.
#include <winnetwk.h>

#include <array>
#include <string>

#include "checking/system/wide_path_windows.h"
#include "forms/mounted_drives.h"

namespace logwer {

namespace {

// The drives are asked about without the system's "insert a disk" box: a drive that is not ready
// simply has no label.
class TNoCriticalErrorBox {
 public:
  TNoCriticalErrorBox() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
  TNoCriticalErrorBox(const TNoCriticalErrorBox&) = delete;
  TNoCriticalErrorBox& operator=(const TNoCriticalErrorBox&) = delete;
  ~TNoCriticalErrorBox() { ::SetThreadErrorMode(previous_, nullptr); }

 private:
  DWORD previous_ = 0;
};

std::string VolumeLabel(const std::wstring& root) {
  std::array<wchar_t, MAX_PATH + 1> label{};
  if (!::GetVolumeInformationW(root.c_str(), label.data(), static_cast<DWORD>(label.size()),
                               nullptr, nullptr, nullptr, nullptr, 0)) {
    return std::string();
  }
  return PathFromWide(label.data());
}

// The network name a drive letter is connected to, such as \\server\logs; empty when the system
// cannot say.
std::string NetworkName(const std::wstring& drive) {
  std::array<wchar_t, MAX_PATH + 1> name{};
  DWORD size = static_cast<DWORD>(name.size());
  if (::WNetGetConnectionW(drive.c_str(), name.data(), &size) != NO_ERROR) {
    return std::string();
  }
  return PathFromWide(name.data());
}

}  // namespace

std::vector<TDrive> MountedDrives() {
  const TNoCriticalErrorBox quiet;
  const DWORD letters = ::GetLogicalDrives();
  std::vector<TDrive> drives;
  for (int letter = 0; letter < 26; ++letter) {
    if ((letters & (DWORD{1} << letter)) == 0) {
      continue;
    }
    const std::string drive{static_cast<char>('A' + letter), ':'};
    const std::wstring wideDrive{static_cast<wchar_t>(L'A' + letter), L':'};
    const std::wstring root = wideDrive + L"\\";
    switch (::GetDriveTypeW(root.c_str())) {
      case DRIVE_UNKNOWN:
      case DRIVE_NO_ROOT_DIR:
        break;
      case DRIVE_REMOVABLE:
        drives.push_back({drive, std::string(), TDriveKind::dkRemovable});
        break;
      case DRIVE_REMOTE:
        drives.push_back({drive, NetworkName(wideDrive), TDriveKind::dkNetwork});
        break;
      default:  // fixed, CD-ROM, RAM disk
        drives.push_back({drive, VolumeLabel(root), TDriveKind::dkVolume});
        break;
    }
  }
  return drives;
}

}  // namespace logwer
