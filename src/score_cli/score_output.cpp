// The output folder's path of logwer-score, and its warning when earlier outputs stay behind.
#include "score_cli/score_output.h"

#include <cstdio>

#include "checking/system/file_path.h"
#include "cli/terminal_text.h"
#include "score_cli/score_check_run.h"

namespace logwer {

std::string OutputPathOf(const TScoreOptions& options) {
  return options.OutputFolder ? *options.OutputFolder
                              : JoinPath(options.Folder, kDefaultOutputName);
}

void TellLeftOver(const std::optional<std::string>& leftOver) {
  if (leftOver) {
    const std::string warning = "logwer-score: the earlier outputs, moved to " +
                                TerminalFileName(*leftOver) + ", could not all be removed\n";
    static_cast<void>(std::fwrite(warning.data(), 1, warning.size(), stderr));
  }
}

}  // namespace logwer
