#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "forms/form_view.h"

namespace logwer {

// The folder window's list of the logs of one folder. The user sees the names but cannot select
// one.
class TFileList : public QListWidget, public TFileListView {
  Q_OBJECT

 public:
  TFileList(int rowHeight, QWidget* parent);

  void ShowNames(std::vector<std::string> names) override;
};

}  // namespace logwer
