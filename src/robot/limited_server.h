// The HTTP server of cpp-httplib, which reads and writes every request and response, with the
// robot's own connection loop under it: at most so many connections at once (one more is answered
// that the server is busy), a request may take so long in all (not only between two reads, which
// is all the library bounds), and a connection is closed gently, so that a client still sending
// the body of a refused request reads the answer rather than a reset.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace logwer {

struct TServerLimits {
  std::size_t MaxConnections = 128;
  std::chrono::seconds RequestTime{60};
  // How long a connection may wait between two reads or writes, and for its next request.
  std::chrono::seconds IdleTime{10};
  // How many requests one connection may make.
  std::size_t RequestsPerConnection = 100;
  // How many bytes one request may send, its head and body together; the library bounds the body
  // alone, not the number of a head's lines.
  std::size_t RequestBytes = 4 * 1024 * 1024;
};

// What the handlers of a request may learn of the connection it came on, on their thread.
struct TConnectionState {
  bool OverLimit = false;  // a connection beyond the limit: it is told that the server is busy
  bool TimedOut = false;   // the request took longer than it may
  bool TooLarge = false;   // the request sent more bytes than it may
};
// The state of the connection whose request this thread handles; null on any other thread.
TConnectionState* CurrentConnection();

class TLimitedServer : public httplib::Server {
 public:
  explicit TLimitedServer(const TServerLimits& limits);

  // Lets the system hold many connections waiting to be accepted (the library asks for five), so
  // that a crowd of clients arriving at once is not turned away; after the bind.
  void WidenBacklog();

 private:
  bool process_and_close_socket(socket_t sock) override;

  TServerLimits limits_;
  std::atomic<std::size_t> connections_{0};
};

}  // namespace logwer
