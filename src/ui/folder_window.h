#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "ui/program_environment.h"

class QLabel;
class QPushButton;

namespace logwer {

class TDirectoryTree;
class TDriveList;
class TFileList;
class TForm1;

// The folder window, Form2: a drive list, a directory tree and the list of the tree's logs. Its
// tree's folder is the folder a run judges and its file list the list the run walks. It is
// hidden, never destroyed, until the program ends.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2(const TProgramEnvironment& environment, TForm1& mainWindow);

  // Shows the window beside the main window, which stays usable.
  void ShowWindow();
  // The tree's folder.
  const std::string& Folder() const;
  // The file list's names.
  const std::vector<std::string>& FileNames() const;
  // Reads the tree's folder into the file list again. Raises EInOutError.
  void ReReadFileList();

 public slots:
  void FormCreate();
  void DirectoryListBox1Change();
  void DriveComboBox2Change();
  void Button1Click();  // "Wybierz"
  void Button2Click();  // "Anuluj"
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  const TProgramEnvironment& environment_;
  TForm1& mainWindow_;
  bool shown_ = false;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  TDirectoryTree* DirectoryListBox1 = nullptr;
  TDriveList* DriveComboBox2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  TFileList* FileListBox1 = nullptr;
};

}  // namespace logwer
