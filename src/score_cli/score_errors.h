// How logwer-score words what went wrong: files, changed logs, memory, standard output.
#pragma once

#include <functional>
#include <stdexcept>

#include "cli/console_output.h"
#include "scoring/outputs/finding_text.h"

// How logwer-score tells what went wrong: in the run's language, a file's failure with its path
// and what happened to it, a log that changed while the run read it, a run the system gave too
// little memory. Whatever else goes wrong (a bad definition, an output folder refused) has its
// message already.
namespace logwer {

// Runs work; raises what it raises, those errors worded as above.
int RunSayingWhatWentWrong(TLanguage language, const std::function<int()>& work);

// A failed write to standard output (a full disk, a pipe nobody reads): errno of the failure.
class EStandardOutputError : public std::runtime_error {
 public:
  explicit EStandardOutputError(int error) : std::runtime_error("standard output"), error_(error) {}
  int Error() const noexcept { return error_; }

 private:
  int error_;
};

// Finishes what the run told on standard output; raises EStandardOutputError when it could not
// all be written.
void FinishConsole(TConsoleOutput& console);

}  // namespace logwer
