// What logwer-check and logwer-score do around their work, alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace logwer {

// The exit status of a usage error or an error of the environment.
inline constexpr int kExitProgramFailure = 2;

// Opens the standard descriptors that are closed on the null device (checking/
// standard_descriptors.h), first thing in main; false, with the error told, when it cannot.
bool OpenStandardDescriptors(std::string_view program);
// "PROGRAM: text" on standard error, the last resort: a failure to write there has nowhere to be
// told.
void TellError(std::string_view program, const std::string& text);
// A usage error with the hint of --help; returns kExitProgramFailure.
int TellUsageError(std::string_view program, const std::string& explanation);
// Writes text (help, version) to standard output; returns 0, or raises when it cannot be written.
int ShowText(std::string_view text);
// Readies the standard streams and runs work. An exception that leaves it is told on standard
// error as the program's error box would show it, and gives kExitProgramFailure.
int RunGuarded(std::string_view program, const std::function<int()>& work);

}  // namespace logwer
