// The drive list's rows shown.
#include "ui/drive_list.h"

#include "ui/qt_text.h"

namespace logwer {

void TDriveList::ShowDrives(const std::vector<std::string>& rows) {
  clear();
  for (const std::string& row : rows) {
    addItem(FromUtf8(row));
  }
}

}  // namespace logwer
