// The two windows of logwer.exe, made at start-up, and the message loop that runs them.
#pragma once

#include <functional>
#include <memory>

#include "forms/message_boxes.h"
#include "forms/program_environment.h"

namespace logwer {

class TWinForm1;
class TWinForm2;

// The program's two windows, created as the program starts: the main window, which is shown at
// once, then the hidden folder window. An exception in either's FormCreate is shown in the error
// box and start-up goes on. readDateFormat reads the user's short date format again when the
// system announces a change of its settings.
class TWinProgramWindows {
 public:
  TWinProgramWindows(TProgramEnvironment environment, TMessageBoxes& boxes,
                     std::function<TShortDateFormat()> readDateFormat);
  TWinProgramWindows(const TWinProgramWindows&) = delete;
  TWinProgramWindows& operator=(const TWinProgramWindows&) = delete;
  ~TWinProgramWindows();

  TWinForm1& Form1() { return *form1_; }
  TWinForm2& Form2() { return *form2_; }
  const TProgramEnvironment& Environment() const { return environment_; }

 private:
  TProgramEnvironment environment_;
  std::unique_ptr<TWinForm1> form1_;
  std::unique_ptr<TWinForm2> form2_;
};

// Hands the windows' messages out until the main window has closed, the keys through the dialog
// manager; the program's exit code.
int RunMessageLoop(TWinProgramWindows& windows);

}  // namespace logwer
