#pragma once

#include <QString>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/program_environment.h"
#include "support/temp_folder.h"
#include "ui/program_windows.h"

namespace logwer::testing {

// The program started in a temporary folder of its own: start/ is the start directory, logwer.ini
// beside it the settings file (absent unless given), and the windows are the real ones. The
// process's current directory is the start directory while the windows are created and is left
// at the root of the file system afterwards, so that no test runs in a folder being removed.
class TProgramFixture {
 public:
  // settings: the settings file's bytes, or nothing for a first start without one.
  explicit TProgramFixture(std::optional<std::string_view> settings = std::nullopt);
  // A fixture whose environment the test has adjusted; Environment() gives the default one.
  TProgramFixture(const TTempFolder& folder, TProgramEnvironment environment);
  ~TProgramFixture();

  static TProgramEnvironment Environment(const TTempFolder& folder);

  const TTempFolder& Folder() const { return *folder_; }
  // The canonical path of a folder or file inside the temporary folder, as the system spells it.
  std::string RealPath(std::string_view name) const;

  TForm1& Form1() { return windows_->Form1(); }
  TForm2& Form2() { return windows_->Form2(); }

  template <class Control>
  Control* Find(QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
      qFatal("no control %s", name);
    }
    return control;
  }
  // Clicks the button with the mouse.
  void Click(QWidget& window, const char* button);
  // The main window's folder field.
  QString FolderField();
  // The names the folder window's file list shows.
  QStringList ListedFiles();

  // The tree's row of the temporary folder itself.
  QString FolderRow() const;
  // Moves the folder window's tree into the row shown as name, by a double click or by Enter.
  enum class TRowKey { rkDoubleClick, rkEnter };
  void EnterRow(const QString& name, TRowKey how = TRowKey::rkDoubleClick);
  // Shows the folder window, walks its tree from the start directory to the temporary folder's
  // subfolder name and presses its "Wybierz".
  void ChooseFolder(const std::string& name);

 private:
  std::unique_ptr<TTempFolder> ownFolder_;
  const TTempFolder* folder_ = nullptr;
  std::unique_ptr<TProgramWindows> windows_;
};

}  // namespace logwer::testing
