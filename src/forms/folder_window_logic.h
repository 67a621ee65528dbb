// The folder window's handlers, written once for every front end.
#pragma once

#include <string>
#include <vector>

#include "forms/folder_system.h"
#include "forms/form_view.h"
#include "forms/message_boxes.h"
#include "forms/program_environment.h"

namespace logwer {

class TMainWindowLogic;

// The handlers of the folder window, Form2: a drive list, a directory tree and the list of the
// tree's logs. The tree's folder, always the process's current directory, is the folder a run
// judges, and the file list the list the run walks. The window is hidden, never destroyed, until
// the program ends. Handlers raise EInOutError for their front end's RunHandler to show; a move
// that fails leaves the tree, the file list and the current directory as they were.
class TFolderWindowLogic {
 public:
  TFolderWindowLogic(const TProgramEnvironment& environment, TFolderSystem& folders,
                     TFormView& view, TMessageBoxes& boxes, TMainWindowLogic& mainWindow);
  TFolderWindowLogic(const TFolderWindowLogic&) = delete;
  TFolderWindowLogic& operator=(const TFolderWindowLogic&) = delete;

  // Shows the window beside the main window, which stays usable.
  void ShowWindow();
  // The tree's folder; empty until the tree has started.
  const std::string& Folder() const { return treeFolder_; }
  // The file list's names.
  const std::vector<std::string>& FileNames() const { return fileNames_; }
  // Reads the tree's folder into the file list again.
  void ReReadFileList();

  void FormCreate();
  // The window is being shown; the first time, the drive list announces its drive.
  void FormShow();
  // The user opened a row of the tree.
  void DirectoryListBox1Open(const std::string& path);
  void DriveComboBox2Change();
  void Button1Click();  // "Wybierz"
  void Button2Click();  // "Anuluj"
  void FormClose();

 private:
  void DirectoryListBox1Change();
  void StartTreeAtProcessFolder();
  void MoveTree(const std::string& path);
  void RebuildTree();
  void ShowTree(const std::vector<std::string>& subfolders);
  void MoveFileList(const std::string& folder);
  void ReadFileList(const std::string& folder);
  std::string DriveOf(const std::string& path) const;
  void SelectDriveOf(const std::string& path);

  const TProgramEnvironment& environment_;
  TFolderSystem& folders_;
  TFormView& view_;
  TMessageBoxes& boxes_;
  TMainWindowLogic& mainWindow_;
  bool shown_ = false;
  std::string treeFolder_;
  std::string fileListFolder_;
  std::vector<std::string> fileNames_;
};

}  // namespace logwer
