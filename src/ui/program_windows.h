// The two Qt windows of the program, made at start-up and ended in the right order.
#pragma once

#include <memory>

#include "forms/program_environment.h"

namespace logwer {

class TForm1;
class TForm2;

// The program's two windows, created as the program starts: the main window, which is shown at
// once, then the hidden folder window. An exception in either's FormCreate is shown in the error
// box and start-up goes on.
class TProgramWindows {
 public:
  explicit TProgramWindows(TProgramEnvironment environment);
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;
  ~TProgramWindows();

  TForm1& Form1() { return *form1_; }
  TForm2& Form2() { return *form2_; }

 private:
  TProgramEnvironment environment_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
};

}  // namespace logwer
