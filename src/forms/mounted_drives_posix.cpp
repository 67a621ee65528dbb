// The drives on Linux: the mounted volumes that hold users' files and can be read, each with its
// disk label.
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

#include "forms/mount_table.h"
#include "forms/mounted_drives.h"

namespace logwer {

namespace {

// File systems that hold no user's files: the kernel's windows onto itself.
constexpr std::array<std::string_view, 21> kPseudoFileSystems = {
    "autofs", "binfmt_misc", "bpf",        "cgroup",     "cgroup2",   "configfs", "debugfs",
    "devpts", "devtmpfs",    "efivarfs",   "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
    "proc",   "pstore",      "rpc_pipefs", "securityfs", "selinuxfs", "sysfs",    "rootfs"};

// Folders where only the system mounts its own file systems.
constexpr std::array<std::string_view, 5> kSystemFolders = {"/dev", "/proc", "/sys", "/var/run",
                                                            "/var/lock"};

// The table of mounts is a kernel file of a few kilobytes; this bounds it all the same.
constexpr std::size_t kLongestTable = 4 << 20;

const char* const kMountTable = "/proc/self/mounts";
const char* const kLabelFolder = "/dev/disk/by-label";

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

bool IsInside(std::string_view path, std::string_view folder) {
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool HoldsUserFiles(const TMountPoint& mount) {
  const auto inside = [&](std::string_view folder) { return IsInside(mount.Root, folder); };
  return std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), mount.Type) ==
             kPseudoFileSystems.end() &&
         std::none_of(kSystemFolders.begin(), kSystemFolders.end(), inside);
}

// A volume that answers and has room for files; a drive that is gone or hangs back is left out.
bool IsReady(const std::string& root) {
  struct statvfs volume {};
  return ::statvfs(root.c_str(), &volume) == 0 && volume.f_blocks > 0;
}

std::string TableText() {
  std::string text;
  const int file = ::open(kMountTable, O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    return text;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0 || text.size() >= kLongestTable) {
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(file);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : std::string();
}

// The system's disk labels by the device each names: links in /dev/disk/by-label whose names
// write a blank, a slash and other awkward bytes as \xHH.
std::map<std::string, std::string> LabelsByDevice() {
  std::map<std::string, std::string> labels;
  const std::unique_ptr<DIR, TDirCloser> dir(::opendir(kLabelFolder));
  if (!dir) {
    return labels;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name.front() == '.') {
      continue;
    }
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const int high =
          i + 3 < name.size() && name.substr(i, 2) == "\\x" ? HexDigit(name[i + 2]) : -1;
      const int low = high < 0 ? -1 : HexDigit(name[i + 3]);
      if (low >= 0) {
        label += static_cast<char>(high * 16 + low);
        i += 3;
      } else {
        label += name[i];
      }
    }
    const std::string device = RealPath(std::string(kLabelFolder) + "/" + std::string(name));
    if (!device.empty()) {
      labels.emplace(device, std::move(label));
    }
  }
  return labels;
}

}  // namespace

std::vector<TDrive> MountedDrives() {
  const std::map<std::string, std::string> labels = LabelsByDevice();
  std::vector<TDrive> drives;
  for (const TMountPoint& mount : ReadMountTable(TableText())) {
    // A volume mounted twice (a bind mount) is one drive.
    const auto same = [&](const TDrive& listed) { return listed.Root == mount.Root; };
    if (!HoldsUserFiles(mount) || std::any_of(drives.begin(), drives.end(), same) ||
        !IsReady(mount.Root)) {
      continue;
    }
    const auto label =
        mount.Device.starts_with('/') ? labels.find(RealPath(mount.Device)) : labels.end();
    drives.push_back({mount.Root, label == labels.end() ? std::string() : label->second});
  }
  // The root holds every folder, so the tree can always be reached through the list.
  if (std::none_of(drives.begin(), drives.end(), [](const TDrive& d) { return d.Root == "/"; })) {
    drives.push_back({"/", std::string()});
  }
  std::sort(drives.begin(), drives.end(), [](const TDrive& a, const TDrive& b) {
    return a.Root == "/" ? b.Root != "/" : (b.Root != "/" && a.Root < b.Root);
  });
  return drives;
}

}  // namespace logwer
