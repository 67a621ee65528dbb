#include "ui/drive_list.h"

#include "ui/folder_path.h"

namespace logwer {

namespace {

constexpr int kNoDrive = -1;

}  // namespace

TDriveList::TDriveList(const std::vector<TDrive>& drives, QWidget* parent)
    : QComboBox(parent), drives_(drives) {
  for (const TDrive& drive : drives_) {
    addItem(DriveRowText(drive));
  }
}

std::string TDriveList::Drive() const {
  const int index = currentIndex();
  return index == kNoDrive ? std::string() : drives_[static_cast<std::size_t>(index)].Root;
}

std::string TDriveList::DriveOf(const std::string& path) const {
  std::string best;
  for (const TDrive& drive : drives_) {
    if (IsInsideFolder(path, drive.Root) && drive.Root.size() > best.size()) {
      best = drive.Root;
    }
  }
  return best;
}

void TDriveList::SelectDriveOf(const std::string& path) {
  const std::string root = DriveOf(path);
  for (std::size_t i = 0; i < drives_.size(); ++i) {
    if (drives_[i].Root == root) {
      setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
  setCurrentIndex(kNoDrive);
}

}  // namespace logwer
