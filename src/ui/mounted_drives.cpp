#include "ui/mounted_drives.h"

#include <QByteArray>
#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <array>
#include <string_view>

#include "ui/qt_text.h"

namespace logwer {

namespace {

// File systems that hold no user's files: the kernel's windows onto itself.
constexpr std::array<std::string_view, 20> kPseudoFileSystems = {
    "autofs", "binfmt_misc", "bpf",        "cgroup",     "cgroup2",   "configfs", "debugfs",
    "devpts", "devtmpfs",    "efivarfs",   "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
    "proc",   "pstore",      "rpc_pipefs", "securityfs", "selinuxfs", "sysfs"};

bool IsPseudoFileSystem(const QByteArray& type) {
  const std::string_view name(type.constData(), static_cast<std::size_t>(type.size()));
  return std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), name) !=
         kPseudoFileSystems.end();
}

}  // namespace

QString DriveRowText(const TDrive& drive) {
  QString text = FromFileName(drive.Root);
  if (!drive.Label.isEmpty()) {
    text += QStringLiteral(" [") + drive.Label + QLatin1Char(']');
  }
  return text;
}

std::vector<TDrive> MountedDrives() {
  std::vector<TDrive> drives;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || IsPseudoFileSystem(volume.fileSystemType())) {
      continue;
    }
    const QByteArray root = QFile::encodeName(volume.rootPath());
    TDrive drive{std::string(root.constData(), static_cast<std::size_t>(root.size())),
                 volume.name()};
    // A volume mounted twice (a bind mount) is one drive.
    const auto same = [&](const TDrive& listed) { return listed.Root == drive.Root; };
    if (std::none_of(drives.begin(), drives.end(), same)) {
      drives.push_back(std::move(drive));
    }
  }
  // The root holds every folder, so the tree can always be reached through the list.
  if (std::none_of(drives.begin(), drives.end(), [](const TDrive& d) { return d.Root == "/"; })) {
    drives.push_back({"/", QString()});
  }
  std::sort(drives.begin(), drives.end(), [](const TDrive& a, const TDrive& b) {
    return a.Root == "/" ? b.Root != "/" : (b.Root != "/" && a.Root < b.Root);
  });
  return drives;
}

}  // namespace logwer
