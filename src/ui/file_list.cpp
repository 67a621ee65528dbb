#include "ui/file_list.h"

#include <utility>

#include "checking/log_listing.h"
#include "ui/fixed_row_height.h"
#include "ui/qt_text.h"

namespace logwer {

namespace {

constexpr int kRowHeight = 13;

}  // namespace

TFileList::TFileList(QWidget* parent) : QListWidget(parent) {
  setEnabled(false);
  setUniformItemSizes(true);
  setItemDelegate(new TFixedRowHeight(kRowHeight, this));
}

void TFileList::SetDirectory(const std::string& folder) {
  if (folder != directory_) {
    ReadDirectory(folder);
  }
}

void TFileList::ReadDirectory(const std::string& folder) {
  std::vector<std::string> names = ListLogFiles(folder);
  directory_ = folder;
  names_ = std::move(names);
  clear();
  for (const std::string& name : names_) {
    addItem(FromFileName(name));
  }
}

}  // namespace logwer
