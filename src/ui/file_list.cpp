// The file list's names, made Qt strings only as their rows are drawn.
#include "ui/file_list.h"

#include <climits>
#include <utility>

#include "ui/fixed_row_height.h"
#include "ui/qt_text.h"

namespace logwer {

void TNameListModel::SetNames(std::vector<std::string> names) {
  beginResetModel();
  names_ = std::move(names);
  endResetModel();
}

int TNameListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(names_.size(), INT_MAX));
}

QVariant TNameListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount(QModelIndex())) {
    return QVariant();
  }
  return FromUtf8(names_[static_cast<std::size_t>(index.row())]);
}

TFileList::TFileList(int rowHeight, QWidget* parent)
    : QListView(parent), names_(new TNameListModel(this)) {
  setModel(names_);
  setUniformItemSizes(true);
  setItemDelegate(new TFixedRowHeight(rowHeight, this));
}

void TFileList::ShowNames(std::vector<std::string> names) {
  names_->SetNames(std::move(names));
}

}  // namespace logwer
