#pragma once

#include <string>

#include "forms/fake_folders.h"
#include "forms/fake_form.h"
#include "forms/folder_window_logic.h"
#include "forms/main_window_logic.h"
#include "forms/window_description.h"
#include "support/temp_folder.h"

namespace logwer::testing {

// Both windows' logic over fake windows and fake folders, with one journal of what they did. The
// settings file lies in a temporary folder and is absent until a test writes it; the start
// directory is the fake's root. The logic is created as the program creates it, but FormCreate
// is left to the test.
struct TWindowsFixture {
  TWindowsFixture() {
    Folders.Add("/");  // the start directory
    Main.SetFolderWindow(Folder);
  }

  TJournal Journal;
  TTempFolder Temp;
  TFakeFolders Folders{Journal};
  TFakeBoxes Boxes{Journal};
  TFakeForm MainView{MainWindowDescription(), Journal};
  TFakeForm FolderView{FolderWindowDescription(), Journal};
  TProgramEnvironment Environment{
      Temp.PathOf("logwer.ini"), {{"yyyy-mm-dd", '-'}, {2009, 1, 5}}, {{"/", ""}}};
  TMainWindowLogic Main{Environment, Folders, MainView, Boxes};
  TFolderWindowLogic Folder{Environment, Folders, FolderView, Boxes, Main};

  void WriteSettings(const std::string& bytes) const { Temp.Write("logwer.ini", bytes); }
  // Both windows' FormCreate, in the order the program runs them, and a fresh journal.
  void CreateWindows() {
    Main.FormCreate();
    Folder.FormCreate();
    Journal.clear();
  }
  TFakeTree& Tree() { return FolderView.Get<TFakeTree>("DirectoryListBox1"); }
  TFakeDriveList& Drives() { return FolderView.Get<TFakeDriveList>("DriveComboBox2"); }
  TFakeFileList& Files() { return FolderView.Get<TFakeFileList>("FileListBox1"); }
  TFakeEdit& FolderField() { return MainView.Get<TFakeEdit>("Edit1"); }
  TFakeProgressBar& Bar() { return MainView.Get<TFakeProgressBar>("ProgressBar1"); }
};

}  // namespace logwer::testing
