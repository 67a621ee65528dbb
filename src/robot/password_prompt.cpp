// The new password read from standard input: twice without echo on a terminal, one line
// otherwise.
#include "robot/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace logwer {

namespace {

// A line of standard input without its line end; false at the end of the input.
bool ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    const int c = std::fgetc(stdin);
    if (c == EOF) {
      return !line.empty();
    }
    if (c == '\n') {
      break;
    }
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return true;
}

// Echo off on the terminal while it lives, and back as it was after.
class TNoEcho {
 public:
  TNoEcho() {
    if (::tcgetattr(STDIN_FILENO, &saved_) == 0) {
      termios quiet = saved_;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      restore_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
  }
  TNoEcho(const TNoEcho&) = delete;
  TNoEcho& operator=(const TNoEcho&) = delete;
  ~TNoEcho() {
    if (restore_) {
      ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
  }

 private:
  termios saved_{};
  bool restore_ = false;
};

std::string Asked(const char* prompt) {
  std::fputs(prompt, stderr);
  std::fflush(stderr);
  std::string line;
  {
    const TNoEcho noEcho;
    ReadLine(line);
  }
  std::fputs("\n", stderr);
  return line;
}

}  // namespace

std::string ReadNewPassword() {
  std::string password;
  if (::isatty(STDIN_FILENO)) {
    password = Asked("Hasło / Password: ");
    if (!password.empty() && Asked("Jeszcze raz / Again: ") != password) {
      throw std::runtime_error("the two passwords differ");
    }
  } else {
    ReadLine(password);
  }
  if (password.empty()) {
    throw std::runtime_error("no password given on standard input");
  }
  return password;
}

}  // namespace logwer
