#include "ui/directory_tree.h"

#include <QByteArray>
#include <QCollator>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

#include "ui/fixed_row_height.h"
#include "ui/folder_navigation.h"
#include "ui/folder_path.h"
#include "ui/qt_text.h"
#include "ui/top_level_handler.h"

namespace logwer {

namespace {

constexpr int kRowHeight = 16;
constexpr int kPathRole = Qt::UserRole;

QTreeWidgetItem* MakeRow(const std::string& name, const std::string& path, const QIcon& icon) {
  auto* row = new QTreeWidgetItem({FromFileName(name)});
  row->setIcon(0, icon);
  row->setData(0, kPathRole, QByteArray(path.data(), static_cast<qsizetype>(path.size())));
  return row;
}

std::string RowPath(const QTreeWidgetItem& row) {
  const QByteArray path = row.data(0, kPathRole).toByteArray();
  return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

// Case-insensitive alphabetical order of the user's language; names that compare equal keep the
// order of their bytes, so that the order never depends on the system's listing.
void SortNames(std::vector<std::string>& names) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const int order = collator.compare(FromFileName(a), FromFileName(b));
    return order != 0 ? order < 0 : a < b;
  });
}

}  // namespace

TDirectoryTree::TDirectoryTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setIndentation(8);
  setIconSize(QSize(14, 14));
  setItemDelegate(new TFixedRowHeight(kRowHeight, this));
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  connect(this, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* row) { RunHandler([&] { EnterRow(row); }); });
}

// Every row is always shown, so there is nothing to open or close.
void TDirectoryTree::drawBranches(QPainter* /*painter*/, const QRect& /*rect*/,
                                  const QModelIndex& /*index*/) const {}

void TDirectoryTree::StartAtProcessFolder() {
  const std::string folder = CurrentFolder();
  std::vector<std::string> subfolders = SubfolderNames(folder);
  directory_ = folder;
  ShowFolder(subfolders);
}

void TDirectoryTree::SetDirectory(const std::string& path) {
  if (path.empty() || path == directory_) {
    return;
  }
  const std::string folder = FolderToEnter(path);
  // Read first, so that a folder that cannot be read is never entered.
  std::vector<std::string> subfolders = SubfolderNames(folder);
  EnterFolder(folder);
  directory_ = CurrentFolder();
  ShowFolder(subfolders);
  emit Change();
}

void TDirectoryTree::Rebuild() {
  ShowFolder(SubfolderNames(directory_));
  emit Change();
}

void TDirectoryTree::ShowFolder(const std::vector<std::string>& subfolderNames) {
  std::vector<std::string> names = subfolderNames;
  SortNames(names);
  clear();
  const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QTreeWidgetItem* level = nullptr;
  for (const TFolderLevel& step : FolderLevels(directory_)) {
    QTreeWidgetItem* row = MakeRow(step.Name, step.Path, openFolder);
    if (level == nullptr) {
      addTopLevelItem(row);
    } else {
      level->addChild(row);
    }
    level = row;
  }
  for (const std::string& name : names) {
    level->addChild(MakeRow(name, ChildFolder(directory_, name), closedFolder));
  }
  expandAll();
  setCurrentItem(level);
}

void TDirectoryTree::EnterRow(QTreeWidgetItem* row) {
  SetDirectory(RowPath(*row));
}

}  // namespace logwer
