#include "ui/folder_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShowEvent>

#include "settings/settings_store.h"
#include "ui/directory_tree.h"
#include "ui/drive_list.h"
#include "ui/file_list.h"
#include "ui/form_controls.h"
#include "ui/main_window.h"
#include "ui/top_level_handler.h"

namespace logwer {

namespace {

constexpr QSize kClientSize(385, 237);
constexpr QPoint kScreenPosition(352, 241);
constexpr int kFontPixels = 11;

}  // namespace

TForm2::TForm2(const TProgramEnvironment& environment, TForm1& mainWindow)
    : environment_(environment), mainWindow_(mainWindow) {
  SetUpForm(*this, "Form2", QStringLiteral("Wybór folderu"),
            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
            QRect(kScreenPosition, kClientSize), kFontPixels, palette().color(QPalette::Button));
  // Only the main window's closing ends the program, even while this one is shown.
  setAttribute(Qt::WA_QuitOnClose, false);

  Label1 = PlaceLabel(this, "Label1", 8, 8, QStringLiteral("Katalogi"));
  Label2 = PlaceLabel(this, "Label2", 200, 8, QStringLiteral("Pliki"));
  DirectoryListBox1 =
      PlaceControl<TDirectoryTree>(this, "DirectoryListBox1", QRect(8, 24, 177, 169));
  DriveComboBox2 =
      PlaceControl<TDriveList>(this, "DriveComboBox2", QRect(8, 208, 177, 19), environment_.Drives);
  Button1 = PlaceControl<QPushButton>(this, "Button1", QRect(200, 208, 81, 25),
                                      QStringLiteral("Wybierz"));
  Button2 =
      PlaceControl<QPushButton>(this, "Button2", QRect(296, 208, 81, 25), QStringLiteral("Anuluj"));
  FileListBox1 = PlaceControl<TFileList>(this, "FileListBox1", QRect(200, 24, 177, 169));
  setTabOrder(DirectoryListBox1, DriveComboBox2);
  setTabOrder(DriveComboBox2, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, FileListBox1);

  // The tree signals its changes from inside the moves the other handlers make, so its handler
  // runs within theirs.
  connect(DirectoryListBox1, &TDirectoryTree::Change, this, &TForm2::DirectoryListBox1Change);
  ConnectHandler(DriveComboBox2, &QComboBox::activated, this, &TForm2::DriveComboBox2Change);
  ConnectHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
  ConnectHandler(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

void TForm2::ShowWindow() {
  show();
  raise();
  activateWindow();
}

const std::string& TForm2::Folder() const {
  return DirectoryListBox1->Directory();
}

const std::vector<std::string>& TForm2::FileNames() const {
  return FileListBox1->Names();
}

void TForm2::ReReadFileList() {
  FileListBox1->ReadDirectory(DirectoryListBox1->Directory());
}

// The controls start at the program's start directory; then the folder stored in the settings
// file, when there is one, is put into the main window's field and entered.
void TForm2::FormCreate() {
  DirectoryListBox1->StartAtProcessFolder();
  DriveComboBox2->SelectDriveOf(DirectoryListBox1->Directory());
  FileListBox1->SetDirectory(DirectoryListBox1->Directory());
  if (!SettingsFileExists(environment_.SettingsPath)) {
    return;
  }
  const std::string folder = LoadFolder(environment_.SettingsPath, mainWindow_.Folder());
  mainWindow_.SetFolder(folder);
  DirectoryListBox1->SetDirectory(folder);
}

void TForm2::DirectoryListBox1Change() {
  FileListBox1->SetDirectory(DirectoryListBox1->Directory());
}

void TForm2::DriveComboBox2Change() {
  const std::string drive = DriveComboBox2->Drive();
  if (DriveComboBox2->DriveOf(DirectoryListBox1->Directory()) != drive) {
    DirectoryListBox1->SetDirectory(drive);
  } else {
    DirectoryListBox1->Rebuild();
  }
}

void TForm2::Button1Click() {
  mainWindow_.SetFolder(DirectoryListBox1->Directory());
  hide();
}

void TForm2::Button2Click() {
  hide();
}

void TForm2::FormClose() {
  hide();
}

// The drive list announces its drive when the window is first shown, which brings the tree back
// to the start drive when the settings file put it on another.
void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    RunHandler([this] { DriveComboBox2Change(); });
  }
}

void TForm2::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

}  // namespace logwer
