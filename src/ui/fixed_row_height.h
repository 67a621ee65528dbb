// Rows of a list or tree exactly as high as the designer laid them out.
#pragma once

#include <QStyledItemDelegate>

namespace logwer {

// Draws the rows of a list or tree the usual way, each exactly as high as the designer laid out.
class TFixedRowHeight : public QStyledItemDelegate {
 public:
  TFixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
  }

 private:
  int height_;
};

}  // namespace logwer
