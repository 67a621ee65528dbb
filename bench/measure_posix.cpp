// Runs one program and prints its wall time, its own peak resident memory and its exit status, as
// "<seconds> <peak KB> <status>". The benchmark starts every timed run through this small static
// program because exec keeps the high-water mark of the process it replaces: a child started
// straight from Python would report the interpreter's memory as its own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double Seconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: bench-measure PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  timespec start{};
  timespec stop{};
  if (clock_gettime(CLOCK_MONOTONIC, &start) != 0) {
    std::perror("clock_gettime");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    // The program's own output is not what is measured; its errors stay visible.
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull < 0 || dup2(devNull, STDOUT_FILENO) < 0) {
      std::perror("/dev/null");
      _exit(127);
    }
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 2;
  }
  if (clock_gettime(CLOCK_MONOTONIC, &stop) != 0) {
    std::perror("clock_gettime");
    return 2;
  }
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (std::printf("%.6f %ld %d\n", Seconds(stop) - Seconds(start), usage.ru_maxrss, exitStatus) <
          0 ||
      std::fflush(stdout) != 0) {
    std::perror("standard output");
    return 2;
  }
  return 0;
}
