// The Qt folder window: built from its description, shown and hidden as its logic says, never
// ending the program.
#include "ui/folder_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QShowEvent>

#include "forms/window_description.h"
#include "ui/directory_tree.h"
#include "ui/drive_list.h"
#include "ui/top_level_handler.h"

namespace logwer {

TForm2::TForm2(const TProgramEnvironment& environment, TMessageBoxes& boxes,
               TMainWindowLogic& mainWindow)
    : TQtForm(FolderWindowDescription(), environment),
      logic_(environment, SystemFolders(), *this, boxes, mainWindow) {
  // Only the main window's closing ends the program, even while this one is shown.
  setAttribute(Qt::WA_QuitOnClose, false);
  connect(
      &Control<TDirectoryTree>("DirectoryListBox1"), &TDirectoryTree::Open, this,
      [this](const std::string& path) { RunHandler([&] { logic_.DirectoryListBox1Open(path); }); });
  ConnectHandler(&Control<TDriveList>("DriveComboBox2"), &QComboBox::activated, this,
                 [this] { logic_.DriveComboBox2Change(); });
  OnClick("Button1", [this] { logic_.Button1Click(); });
  OnClick("Button2", [this] { logic_.Button2Click(); });
}

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RunHandler([this] { logic_.FormShow(); });
}

void TForm2::closeEvent(QCloseEvent* event) {
  RunHandler([this] { logic_.FormClose(); });
  event->accept();
}

}  // namespace logwer
