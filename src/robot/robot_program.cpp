// The robot's start (contest, data, password, folder, database, server), its wait for a stop
// signal, and --hash-password.
#include "robot/robot_program.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "checking/text/shown_text.h"
#include "robot/admin_login.h"
#include "robot/log_robot.h"
#include "robot/password_hash.h"
#include "robot/password_prompt.h"
#include "robot/robot_server.h"
#include "robot/robot_web.h"
#include "scoring/run/contest_inputs.h"
#include "settings/whole_file.h"

namespace logwer {

namespace {

// What a request may hold beside the log: the other fields of the form and the multipart frame.
constexpr std::size_t kFormBytes = 64 * 1024;
// What a request's head may hold: its line and headers.
constexpr std::size_t kHeadBytes = 64 * 1024;

std::optional<TPasswordHash> PasswordHashOf(const std::optional<std::string>& file) {
  if (!file) {
    return std::nullopt;
  }
  const std::optional<std::string> text =
      NamingThePath(*file, [&] { return ReadWholeFile(*file); });
  if (!text) {
    throw std::runtime_error(*file + ": " + InOutErrorMessage(2));
  }
  std::optional<TPasswordHash> hash = ParsePasswordHash(*text);
  if (!hash) {
    throw std::runtime_error(*file +
                             ": no password hash made by logwer-robot --hash-password in it");
  }
  return hash;
}

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  return signals;
}

void Tell(const std::string& line) {
  static_cast<void>(std::fputs((line + "\n").c_str(), stdout));
  static_cast<void>(std::fflush(stdout));
}

}  // namespace

int RunRobot(const TRobotOptions& options) {
  // The stop signals wait for the one thread that takes them; no thread the server starts gets
  // them, and a client gone does not kill the server with SIGPIPE.
  const sigset_t stopSignals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const TContestDefinition definition = LoadContestDefinition(options.Contest);
  const std::optional<TCountryTable> countries = CountriesFor(definition, false);
  TAdminLogin login(PasswordHashOf(options.AdminPasswordFile));

  TRobotSetup setup;
  setup.Folder = options.Folder;
  setup.Definition = &definition;
  setup.Countries = countries ? &*countries : nullptr;
  setup.Deadline = options.Deadline;
  setup.MaxLogSize = options.MaxLogSize;
  TLogRobot robot = NamingThePath(options.Folder, [&] { return TLogRobot(setup); });

  TRobotWeb web(robot, login, options.UploadsPerMinute, options.TrustedProxy);
  TServerLimits limits;
  limits.MaxConnections = options.MaxConnections;
  limits.RequestTime = options.RequestTime;
  limits.RequestBytes = options.MaxLogSize + kFormBytes + kHeadBytes;
  const std::unique_ptr<TLimitedServer> server =
      MakeRobotServer(web, limits, options.MaxLogSize + kFormBytes);
  int port = options.Port;
  const bool bound = port == 0 ? (port = server->bind_to_any_port(options.Host)) > 0
                               : server->bind_to_port(options.Host, port);
  if (!bound) {
    throw std::runtime_error("cannot listen on " + options.Host + ":" +
                             std::to_string(options.Port) +
                             " (is the address in use, or not this machine's?)");
  }
  server->WidenBacklog();
  const std::string host =
      options.Host.find(':') != std::string::npos ? "[" + options.Host + "]" : options.Host;
  Tell("logwer-robot: " + ShownUtf8FromCp1250(definition.Name) + ", folder " +
       ShownUtf8FromCp1250(options.Folder) + ", listening on http://" + host + ":" +
       std::to_string(port) + "/");

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server->stop();
  });
  const bool listened = server->listen_after_bind();
  // When the server ended by itself, the thread waiting for a signal gets one.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  if (!listened) {
    throw std::runtime_error("the server stopped listening on " + host + ":" +
                             std::to_string(port));
  }
  Tell("logwer-robot: stopped");
  return 0;
}

int PrintPasswordHash() {
  const std::string hash = HashPassword(ReadNewPassword());
  if (std::puts(hash.c_str()) < 0 || std::fflush(stdout) != 0) {
    throw std::runtime_error("the hash cannot be written to standard output");
  }
  return 0;
}

}  // namespace logwer
