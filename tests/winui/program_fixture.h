#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/program_environment.h"
#include "support/temp_folder.h"
#include "winui/program_windows.h"
#include "winui/win_form.h"

namespace logwer::testing {

// The program started in a temporary folder of its own: start\ is the start directory,
// logwer.ini beside it the settings file (absent unless given), and the windows are the real
// ones, shown on the screen. The process's current directory is the start directory while the
// windows are created and C:\ once they are gone, so that the folder can be removed.
class TWinProgramFixture {
 public:
  // settings: the settings file's bytes, or nothing for a first start without one.
  explicit TWinProgramFixture(std::optional<std::string_view> settings = std::nullopt);
  // A fixture whose environment the test has adjusted; Environment() gives the default one.
  TWinProgramFixture(const TTempFolder& folder, TProgramEnvironment environment,
                     std::function<TShortDateFormat()> readDateFormat = nullptr);
  TWinProgramFixture(const TWinProgramFixture&) = delete;
  TWinProgramFixture& operator=(const TWinProgramFixture&) = delete;
  ~TWinProgramFixture();

  static TProgramEnvironment Environment(const TTempFolder& folder);

  const TTempFolder& Folder() const { return *folder_; }
  // The path of a folder or file inside the temporary folder, as the system spells it.
  std::string RealPath(std::string_view name) const;

  TWinProgramWindows& Windows() { return *windows_; }
  TWinForm& Form1();
  TWinForm& Form2();

  // Presses the button as a click does (BM_CLICK); returns once its handler has ended.
  void Click(TWinForm& form, std::string_view button);
  // Clicks a check box or radio button.
  void Toggle(TWinForm& form, std::string_view box) { Click(form, box); }
  bool Checked(TWinForm& form, std::string_view box);
  std::string Text(TWinForm& form, std::string_view control);
  // The rows of a list or of the drive list, as shown.
  std::vector<std::string> Rows(TWinForm& form, std::string_view list);
  // The main window's folder field.
  std::string FolderField() { return Text(Form1(), "Edit1"); }
  // The names the folder window's file list shows.
  std::vector<std::string> ListedFiles() { return Rows(Form2(), "FileListBox1"); }

  // The tree's row of the temporary folder itself.
  std::string FolderRow() const;
  // Double-clicks the tree's row shown as name, as the mouse does.
  void OpenRow(std::string_view name);
  // Shows the folder window, walks its tree from the start directory to the temporary folder's
  // subfolder name and presses its "Wybierz".
  void ChooseFolder(std::string_view name);

  // Hands out the messages waiting for this thread's windows, keys through the dialog manager, as
  // the program's message loop does; it stops at the end of the program (WM_QUIT), which stays.
  void Pump();
  // Sends a key press to the focused control through the message loop.
  void PressKey(WPARAM key);

 private:
  std::unique_ptr<TTempFolder> ownFolder_;
  const TTempFolder* folder_ = nullptr;
  std::unique_ptr<TWinProgramWindows> windows_;
};

// Sets the current directory; raises std::runtime_error when it cannot.
void EnterFolder(const std::string& path);

}  // namespace logwer::testing
