#include "ui/file_list.h"

#include "ui/fixed_row_height.h"
#include "ui/qt_text.h"

namespace logwer {

TFileList::TFileList(int rowHeight, QWidget* parent) : QListWidget(parent) {
  setUniformItemSizes(true);
  setItemDelegate(new TFixedRowHeight(rowHeight, this));
}

void TFileList::ShowNames(std::vector<std::string> names) {
  clear();
  for (const std::string& name : names) {
    addItem(FromUtf8(name));
  }
}

}  // namespace logwer
