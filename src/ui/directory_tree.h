// The folder window's directory tree in Qt.
#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

#include "forms/form_view.h"

namespace logwer {

// The folder window's directory tree: one row per level from the root down to the tree's folder,
// then its subfolders. A double click or Enter on a row signals Open with the row's folder.
class TDirectoryTree : public QTreeWidget, public TDirectoryTreeView {
  Q_OBJECT

 public:
  TDirectoryTree(int rowHeight, QWidget* parent);

  void ShowFolder(const std::vector<TTreeRow>& levels,
                  const std::vector<TTreeRow>& subfolders) override;

 signals:
  void Open(const std::string& path);

 protected:
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
};

}  // namespace logwer
