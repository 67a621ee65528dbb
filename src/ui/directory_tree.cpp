// The tree's rows from the root down to its folder, each with its path, drawn without branches.
#include "ui/directory_tree.h"

#include <QByteArray>
#include <QHeaderView>
#include <QStyle>

#include "ui/fixed_row_height.h"
#include "ui/qt_text.h"

namespace logwer {

namespace {

constexpr int kPathRole = Qt::UserRole;

QTreeWidgetItem* MakeRow(const TTreeRow& row, const QIcon& icon) {
  auto* item = new QTreeWidgetItem({FromUtf8(row.Text)});
  item->setIcon(0, icon);
  item->setData(0, kPathRole, QByteArray(row.Path.data(), static_cast<qsizetype>(row.Path.size())));
  return item;
}

std::string RowPath(const QTreeWidgetItem& row) {
  const QByteArray path = row.data(0, kPathRole).toByteArray();
  return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

}  // namespace

TDirectoryTree::TDirectoryTree(int rowHeight, QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setIndentation(8);
  setIconSize(QSize(14, 14));
  setItemDelegate(new TFixedRowHeight(rowHeight, this));
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  connect(this, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* row) { emit Open(RowPath(*row)); });
}

// Every row is always shown, so there is nothing to open or close.
void TDirectoryTree::drawBranches(QPainter* /*painter*/, const QRect& /*rect*/,
                                  const QModelIndex& /*index*/) const {}

void TDirectoryTree::ShowFolder(const std::vector<TTreeRow>& levels,
                                const std::vector<TTreeRow>& subfolders) {
  clear();
  const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QTreeWidgetItem* level = nullptr;
  for (const TTreeRow& step : levels) {
    QTreeWidgetItem* row = MakeRow(step, openFolder);
    if (level == nullptr) {
      addTopLevelItem(row);
    } else {
      level->addChild(row);
    }
    level = row;
  }
  for (const TTreeRow& subfolder : subfolders) {
    level->addChild(MakeRow(subfolder, closedFolder));
  }
  expandAll();
  setCurrentItem(level);
}

}  // namespace logwer
