// The main window's handlers, written once for every front end.
#pragma once

#include <string>

#include "checking/rules/check_criteria.h"
#include "forms/folder_system.h"
#include "forms/form_view.h"
#include "forms/message_boxes.h"
#include "forms/program_environment.h"

namespace logwer {

class TFolderWindowLogic;

// The handlers of the main window, Form1: the rules of a run, the chosen folder, "Start", "Info"
// and "Koniec". Closing it saves the settings and ends the program. Handlers raise EInOutError
// for their front end's RunHandler to show.
class TMainWindowLogic {
 public:
  TMainWindowLogic(const TProgramEnvironment& environment, TFolderSystem& folders, TFormView& view,
                   TMessageBoxes& boxes);
  TMainWindowLogic(const TMainWindowLogic&) = delete;
  TMainWindowLogic& operator=(const TMainWindowLogic&) = delete;

  // The folder window, created after this one; every handler but FormCreate needs it.
  void SetFolderWindow(TFolderWindowLogic& folderWindow);

  // The folder field: file-system bytes, shown as text; empty until a folder is chosen.
  const std::string& Folder() const { return folder_; }
  void SetFolder(const std::string& folder);

  // The criteria the controls hold, and the controls set from criteria.
  TCheckCriteria Criteria() const;
  void SetCriteria(const TCheckCriteria& criteria);

  void FormCreate();
  void Button1Click();  // "Start"
  void Button2Click();  // "Info"
  void Button3Click();  // "Koniec"
  void Button4Click();  // "Wybierz"
  // The window is closing; true lets it close, and the program end.
  bool FormClose();

 private:
  const TProgramEnvironment& environment_;
  TFolderSystem& folders_;
  TFormView& view_;
  TMessageBoxes& boxes_;
  TFolderWindowLogic* folderWindow_ = nullptr;
  std::string folder_;
};

// The text of the "Info" box.
std::string InfoText();

}  // namespace logwer
