// The windows made in order, their FormCreate errors shown, and the folder window ended first.
#include "ui/program_windows.h"

#include <utility>

#include "ui/folder_window.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/top_level_handler.h"

namespace logwer {

TProgramWindows::TProgramWindows(TProgramEnvironment environment)
    : environment_(std::move(environment)) {
  form1_ = std::make_unique<TForm1>(environment_, QtMessageBoxes());
  RunHandler([this] { form1_->Logic().FormCreate(); });
  form1_->show();
  form2_ = std::make_unique<TForm2>(environment_, QtMessageBoxes(), form1_->Logic());
  form1_->Logic().SetFolderWindow(form2_->Logic());
  RunHandler([this] { form2_->Logic().FormCreate(); });
}

// The folder window goes first: the main window's handlers reach it, never the other way round
// once the program ends.
TProgramWindows::~TProgramWindows() {
  form2_.reset();
}

}  // namespace logwer
