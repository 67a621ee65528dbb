#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

namespace logwer {

// The folder window's directory tree. Its folder is always the process's current directory: one
// row per level from the root down to it, then its subfolders; a double click or Enter on a row
// moves into that folder.
class TDirectoryTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TDirectoryTree(QWidget* parent);

  // The tree's folder, an absolute path in file-system bytes; empty until it has started.
  const std::string& Directory() const { return directory_; }

  // Takes the process's current directory as the tree's folder. Raises EInOutError.
  void StartAtProcessFolder();
  // Moves to path; a path naming a file moves to its folder, and an empty path or the tree's own
  // folder changes nothing. When the folder cannot be entered, raises EInOutError and leaves the
  // tree and the current directory as they were. Every move that succeeds signals Change.
  void SetDirectory(const std::string& path);
  // Reads the folder's subfolders again and signals Change. Raises EInOutError.
  void Rebuild();

 signals:
  void Change();

 protected:
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void ShowFolder(const std::vector<std::string>& subfolderNames);
  void EnterRow(QTreeWidgetItem* row);

  std::string directory_;
};

}  // namespace logwer
