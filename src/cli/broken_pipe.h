#pragma once

namespace logwer {

// Lets a write to a closed pipe fail as an error instead of ending the process, so that a run
// piped into a reader that stops early (| head) still finishes its report.
void IgnoreBrokenPipes();

}  // namespace logwer
