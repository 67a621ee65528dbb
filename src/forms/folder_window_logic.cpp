// The folder window's handlers: the tree, the drive list and the file list moved together, and
// left as they were when a move fails.
#include "forms/folder_window_logic.h"

#include <exception>
#include <utility>

#include "forms/main_window_logic.h"
#include "forms/top_level_handler.h"
#include "settings/settings_store.h"

namespace logwer {

namespace {

constexpr const char* kTree = "DirectoryListBox1";
constexpr const char* kDriveList = "DriveComboBox2";
constexpr const char* kFileList = "FileListBox1";

}  // namespace

TFolderWindowLogic::TFolderWindowLogic(const TProgramEnvironment& environment,
                                       TFolderSystem& folders, TFormView& view,
                                       TMessageBoxes& boxes, TMainWindowLogic& mainWindow)
    : environment_(environment),
      folders_(folders),
      view_(view),
      boxes_(boxes),
      mainWindow_(mainWindow) {}

void TFolderWindowLogic::ShowWindow() {
  view_.ShowForm();
}

void TFolderWindowLogic::ReReadFileList() {
  ReadFileList(treeFolder_);
}

// The controls start at the program's start directory; then the folder stored in the settings
// file, when there is one, is put into the main window's field and entered. A start directory
// that cannot be read is shown like any error, and the stored folder is loaded all the same:
// otherwise closing the program would store an empty one in its place.
void TFolderWindowLogic::FormCreate() {
  std::vector<std::string> rows;
  for (const TDrive& drive : environment_.Drives) {
    rows.push_back(folders_.DriveRowText(drive));
  }
  view_.DriveList(kDriveList).ShowDrives(rows);
  try {
    StartTreeAtProcessFolder();
    SelectDriveOf(treeFolder_);
    MoveFileList(treeFolder_);
  } catch (const std::exception& error) {
    ShowExceptionBox(boxes_, error);
  }
  if (!SettingsFileExists(environment_.SettingsPath)) {
    return;
  }
  const std::string folder = LoadFolder(environment_.SettingsPath, mainWindow_.Folder());
  mainWindow_.SetFolder(folder);
  MoveTree(folder);
}

// The drive list announces its drive when the window is first shown, which brings the tree back
// to the start drive when the settings file put it on another.
void TFolderWindowLogic::FormShow() {
  if (!shown_) {
    shown_ = true;
    DriveComboBox2Change();
  }
}

void TFolderWindowLogic::DirectoryListBox1Open(const std::string& path) {
  MoveTree(path);
}

void TFolderWindowLogic::DirectoryListBox1Change() {
  MoveFileList(treeFolder_);
}

void TFolderWindowLogic::DriveComboBox2Change() {
  const int row = view_.DriveList(kDriveList).Selected();
  const std::string drive = row == TDriveListView::kNone
                                ? std::string()
                                : environment_.Drives.at(static_cast<std::size_t>(row)).Root;
  if (DriveOf(treeFolder_) != drive) {
    MoveTree(drive);
  } else {
    RebuildTree();
  }
}

void TFolderWindowLogic::Button1Click() {
  mainWindow_.SetFolder(treeFolder_);
  view_.HideForm();
}

void TFolderWindowLogic::Button2Click() {
  view_.HideForm();
}

void TFolderWindowLogic::FormClose() {
  view_.HideForm();
}

void TFolderWindowLogic::StartTreeAtProcessFolder() {
  std::string folder = folders_.CurrentFolder();
  const std::vector<std::string> subfolders = folders_.SubfolderNames(folder);
  treeFolder_ = std::move(folder);
  ShowTree(subfolders);
}

// An empty path, or the tree's own folder, changes nothing. The folder's subfolders are read
// before it is entered, so that a folder that cannot be read is never entered.
void TFolderWindowLogic::MoveTree(const std::string& path) {
  if (path.empty() || folders_.SamePath(path, treeFolder_)) {
    return;
  }
  const std::string folder = folders_.FolderToEnter(path);
  const std::vector<std::string> subfolders = folders_.SubfolderNames(folder);
  folders_.EnterFolder(folder);
  treeFolder_ = folders_.CurrentFolder();
  ShowTree(subfolders);
  DirectoryListBox1Change();
}

void TFolderWindowLogic::RebuildTree() {
  ShowTree(folders_.SubfolderNames(treeFolder_));
  DirectoryListBox1Change();
}

void TFolderWindowLogic::ShowTree(const std::vector<std::string>& subfolders) {
  std::vector<TTreeRow> levels;
  for (const TFolderLevel& level : folders_.FolderLevels(treeFolder_)) {
    levels.push_back({folders_.DisplayText(level.Name), level.Path});
  }
  std::vector<TTreeRow> rows;
  for (const std::string& name : subfolders) {
    rows.push_back({folders_.DisplayText(name), folders_.ChildFolder(treeFolder_, name)});
  }
  view_.DirectoryTree(kTree).ShowFolder(levels, rows);
}

// The folder the list already shows is not read again.
void TFolderWindowLogic::MoveFileList(const std::string& folder) {
  if (!folders_.SamePath(folder, fileListFolder_)) {
    ReadFileList(folder);
  }
}

void TFolderWindowLogic::ReadFileList(const std::string& folder) {
  std::vector<std::string> names = folders_.LogFileNames(folder);
  std::vector<std::string> texts;
  texts.reserve(names.size());
  for (const std::string& name : names) {
    texts.push_back(folders_.DisplayText(name));
  }
  fileListFolder_ = folder;
  fileNames_ = std::move(names);
  view_.FileList(kFileList).ShowNames(std::move(texts));
}

// The listed drive that holds path: the one with the longest root that path lies inside.
std::string TFolderWindowLogic::DriveOf(const std::string& path) const {
  std::string best;
  for (const TDrive& drive : environment_.Drives) {
    if (folders_.IsInsideFolder(path, drive.Root) && drive.Root.size() > best.size()) {
      best = drive.Root;
    }
  }
  return best;
}

void TFolderWindowLogic::SelectDriveOf(const std::string& path) {
  const std::string root = DriveOf(path);
  int row = TDriveListView::kNone;
  for (std::size_t i = 0; i < environment_.Drives.size() && row == TDriveListView::kNone; ++i) {
    if (environment_.Drives[i].Root == root) {
      row = static_cast<int>(i);
    }
  }
  view_.DriveList(kDriveList).Select(row);
}

}  // namespace logwer
