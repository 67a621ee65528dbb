#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "ui/mounted_drives.h"

namespace logwer {

// The folder window's list of drives. Its value is the selected drive's root; the tree does not
// move it.
class TDriveList : public QComboBox {
  Q_OBJECT

 public:
  TDriveList(const std::vector<TDrive>& drives, QWidget* parent);

  // The selected drive's root; empty when none is selected.
  std::string Drive() const;
  // The root of the listed drive that holds path (the longest root that path lies inside); empty
  // when none does.
  std::string DriveOf(const std::string& path) const;
  void SelectDriveOf(const std::string& path);

 private:
  std::vector<TDrive> drives_;
};

}  // namespace logwer
