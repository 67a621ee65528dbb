// Standard output and error made ready for a run's UTF-8 lines on either system.
#pragma once

namespace logwer {

// Readies standard output and standard error for the checker's UTF-8 lines. A write to a closed
// pipe fails as an error instead of ending the process, so that a run piped into a reader that
// stops early (| head) still finishes its report; a Windows console is told to show UTF-8.
void PrepareStandardStreams();

}  // namespace logwer
