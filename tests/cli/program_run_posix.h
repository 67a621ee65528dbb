#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "support/unprivileged_posix.h"

// Runs a built program as a child process, the way a shell or a script would, and gathers what it
// leaves: the exit status, standard output and standard error.
namespace logwer::testing {

struct TRunResult {
  int ExitStatus = -1;
  std::string Output;
  std::string Errors;
};

enum class TOutputTo { File, FullDisk, ClosedPipe };

// How the child is started beyond its arguments.
struct TChildSetup {
  TOutputTo OutputTo = TOutputTo::File;
  // Variables set ("NAME=value") or unset ("NAME") in its environment.
  std::vector<std::string> Variables;
  // As an ordinary user: nobody, when the tests run as root.
  bool OrdinaryUser = false;
  // Standard descriptors closed before the program starts, as `>&-` closes them.
  std::vector<int> Closed;
  // Resource limits (RLIMIT_AS, RLIMIT_NOFILE, ...) set for the program alone.
  std::vector<std::pair<int, rlim_t>> Limits;
};

inline std::string_view NameOf(std::string_view variable) {
  return variable.substr(0, variable.find('='));
}

// The environment of the calling test with LC_ALL=C, whose date format is mm/dd/yy, and the
// child's own variables.
inline std::vector<std::string> ChildEnvironment(const TChildSetup& child) {
  std::vector<std::string> changes = child.Variables;
  changes.emplace_back("LC_ALL=C");
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const auto changed = [variable](const std::string& change) {
      return NameOf(change) == NameOf(*variable);
    };
    if (std::none_of(changes.begin(), changes.end(), changed)) {
      environment.emplace_back(*variable);
    }
  }
  for (const std::string& change : changes) {
    if (change.find('=') != std::string::npos) {
      environment.push_back(change);
    }
  }
  return environment;
}

inline std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Runs program with the arguments in the C locale, its standard error going to a file and its
// standard output to a file, to a full disk or into a pipe nobody reads any more. A program that
// hangs ends with 128 + SIGALRM.
inline TRunResult RunProgram(const TTempFolder& scratch, std::string program,
                             std::vector<std::string> arguments, const TChildSetup& setup = {}) {
  const TOutputTo outputTo = setup.OutputTo;
  const std::string outputPath =
      outputTo == TOutputTo::FullDisk ? "/dev/full" : scratch.PathOf("stdout");
  const std::string errorsPath = scratch.PathOf("stderr");
  arguments.insert(arguments.begin(), program);
  const std::vector<char*> argv = NullTerminated(arguments);
  std::vector<std::string> environment = ChildEnvironment(setup);
  const std::vector<char*> envp = NullTerminated(environment);
  int pipeEnds[2] = {-1, -1};
  if (outputTo == TOutputTo::ClosedPipe && (pipe(pipeEnds) != 0 || close(pipeEnds[0]) != 0)) {
    throw std::runtime_error("cannot make a pipe");
  }
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (child == 0) {
    // As a shell would start it, whatever the test runner does with SIGPIPE.
    std::signal(SIGPIPE, SIG_DFL);
    const int output = outputTo == TOutputTo::ClosedPipe
                           ? pipeEnds[1]
                           : open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Nothing but the three standard descriptors is handed on, as from a shell.
    bool ready = output >= 0 && errors >= 0 && dup2(output, STDOUT_FILENO) >= 0 &&
                 dup2(errors, STDERR_FILENO) >= 0 && close(output) == 0 && close(errors) == 0;
    ready = ready && close_range(STDERR_FILENO + 1, ~0u, 0) == 0;
    for (const int descriptor : setup.Closed) {
      ready = ready && close(descriptor) == 0;
    }
    for (const auto& [resource, value] : setup.Limits) {
      const rlimit limit{value, value};
      ready = ready && setrlimit(resource, &limit) == 0;
    }
    ready = ready && (!setup.OrdinaryUser || BecomeOrdinaryUser());
    // Pending alarms live on through execve.
    alarm(60);
    if (ready) {
      execve(program.c_str(), argv.data(), envp.data());
    }
    _exit(127);
  }
  if (pipeEnds[1] >= 0) {
    close(pipeEnds[1]);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    throw std::runtime_error("cannot wait for " + program);
  }
  TRunResult result;
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.Output = outputTo == TOutputTo::File ? scratch.Read("stdout") : "";
  result.Errors = scratch.Read("stderr");
  return result;
}

}  // namespace logwer::testing
