// The folder window's drive list in Qt.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "forms/form_view.h"

namespace logwer {

// The folder window's list of drives.
class TDriveList : public QComboBox, public TDriveListView {
  Q_OBJECT

 public:
  explicit TDriveList(QWidget* parent) : QComboBox(parent) {}

  void ShowDrives(const std::vector<std::string>& rows) override;
  int Selected() const override { return currentIndex(); }
  void Select(int row) override { setCurrentIndex(row); }
};

}  // namespace logwer
