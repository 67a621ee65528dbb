// The wording of the errors of a logwer-score run.
#include "score_cli/score_errors.h"

#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "score_cli/io_error_text.h"
#include "scoring/logs/log_folder_read.h"
#include "scoring/outputs/quoted_lines.h"
#include "scoring/run/contest_inputs.h"

namespace logwer {

void FinishConsole(TConsoleOutput& console) {
  try {
    console.Finish();
  } catch (const std::system_error& error) {
    throw EStandardOutputError(error.code().value());
  }
}

int RunSayingWhatWentWrong(TLanguage language, const std::function<int()>& work) {
  const bool polish = language == TLanguage::kPolish;
  try {
    return work();
  } catch (const EPathError& error) {
    throw std::runtime_error(error.Path() + ": " + IoErrorText(error.Error(), language));
  } catch (const ELogReadError& error) {
    throw std::runtime_error(error.Path() + ": " + IoErrorText(error.Error(), language));
  } catch (const ELogChanged& error) {
    throw std::runtime_error(
        error.Path() + (polish ? ": zmienił się w czasie działania programu; uruchom go jeszcze "
                                 "raz, gdy logi nie będą się zmieniać"
                               : ": changed while logwer-score was running; run it again once "
                                 "the logs stay as they are"));
  } catch (const EStandardOutputError& error) {
    throw std::runtime_error(std::string(polish ? "standardowe wyjście: " : "standard output: ") +
                             IoErrorText(EInOutError(0, error.Error()), language));
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(polish ? "za mało pamięci: system nie dał programowi więcej"
                                    : "out of memory: the system gave the run no more");
  }
}

}  // namespace logwer
