// The connection loop under cpp-httplib: the buffered socket stream with its limits of time, the
// requests of one connection in turn, the answer to a request too slow, the gentle close.
#include "robot/limited_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "checking/system/last_io_error.h"

namespace logwer {

namespace {

using TSteady = std::chrono::steady_clock;

thread_local TConnectionState* currentConnection = nullptr;

// Threads beyond the connections allowed, to tell the connections beyond them that the server is
// busy.
constexpr std::size_t kSpareThreads = 8;
// How long and how much of a closing connection is read and thrown away, so that its client can
// finish sending and read the answer.
constexpr std::chrono::milliseconds kLingerIdle(200);
constexpr std::chrono::seconds kLingerAtMost(2);
constexpr std::size_t kLingerBytes = 4 * 1024 * 1024;

int MillisecondsUntil(TSteady::time_point until) {
  // Rounded up, so that a wait never ends before its time.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - TSteady::now());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 24 * 3600 * 1000));
}

// Waits until the socket can be read (or written); false when the time runs out first or the
// wait fails.
bool Await(int socket, short events, TSteady::time_point until) {
  for (;;) {
    pollfd watched{socket, events, 0};
    const int ready = ::poll(&watched, 1, MillisecondsUntil(until));
    if (ready > 0) {
      return true;
    }
    if (ready == 0 || errno != EINTR) {
      return false;
    }
  }
}

std::string AddressText(const sockaddr_storage& address, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  port = -1;
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  std::string shown = text;
  // An IPv4 client of a socket that takes both is shown as IPv4.
  if (shown.starts_with("::ffff:") && shown.find('.') != std::string::npos) {
    shown.erase(0, 7);
  }
  return shown;
}

// The connection's bytes, read through a buffer (the library reads a request's head a byte at a
// time), each read and write waiting at most the idle time, and no read past the request's end of
// time.
class TSocketStream final : public httplib::Stream {
 public:
  TSocketStream(int socket, const TServerLimits& limits, TConnectionState& state)
      : socket_(socket), limits_(limits), state_(state) {}

  void StartRequest() {
    requestEnd_ = TSteady::now() + limits_.RequestTime;
    written_ = 0;
    received_ = 0;
  }
  std::size_t Written() const { return written_; }
  std::size_t Received() const { return received_; }
  bool Buffered() const { return at_ < end_; }

  bool is_readable() const override { return Buffered() || WaitForBytes(); }
  bool is_writable() const override {
    return Await(socket_, POLLOUT, TSteady::now() + limits_.IdleTime);
  }

  ssize_t read(char* bytes, size_t size) override {
    if (!Buffered()) {
      if (received_ >= limits_.RequestBytes) {
        state_.TooLarge = true;
        return -1;
      }
      if (!WaitForBytes()) {
        return -1;
      }
      const ssize_t got = Receive(size >= sizeof buffer_ ? bytes : buffer_,
                                  size >= sizeof buffer_ ? size : sizeof buffer_);
      if (got <= 0 || size >= sizeof buffer_) {
        return got;
      }
      at_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    const std::size_t n = std::min(size, end_ - at_);
    std::memcpy(bytes, buffer_ + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* bytes, size_t size) override {
    if (!is_writable()) {
      return -1;
    }
    for (;;) {
      const ssize_t sent = ::send(socket_, bytes, size, MSG_NOSIGNAL);
      if (sent >= 0 || errno != EINTR) {
        written_ += sent > 0 ? static_cast<std::size_t>(sent) : 0;
        return sent;
      }
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ip = ::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0
             ? AddressText(address, port)
             : std::string();
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ip = ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0
             ? AddressText(address, port)
             : std::string();
  }
  socket_t socket() const override { return socket_; }

 private:
  // Whether bytes come before the idle time or the request's time runs out; when the request's
  // time has run out, the connection is told. A client that sends a byte now and then takes as
  // long as one that sends nothing.
  bool WaitForBytes() const {
    const TSteady::time_point now = TSteady::now();
    if (now < requestEnd_ &&
        Await(socket_, POLLIN, std::min(requestEnd_, now + limits_.IdleTime))) {
      return true;
    }
    state_.TimedOut = state_.TimedOut || TSteady::now() >= requestEnd_;
    return false;
  }
  ssize_t Receive(char* into, std::size_t size) {
    for (;;) {
      const ssize_t got = ::recv(socket_, into, size, 0);
      if (got >= 0 || errno != EINTR) {
        received_ += got > 0 ? static_cast<std::size_t>(got) : 0;
        return got;
      }
    }
  }

  int socket_;
  const TServerLimits& limits_;
  TConnectionState& state_;
  TSteady::time_point requestEnd_;
  std::size_t written_ = 0;
  std::size_t received_ = 0;
  char buffer_[4096];
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};

// The answer to a request whose first line never came whole in time: the library has nothing to
// answer then, and no language is known, so the text is in both.
std::string TooSlowAnswer() {
  constexpr std::string_view kText =
      "Żądanie trwało za długo. Spróbuj ponownie.\n"
      "The request took too long. Try again.\n";
  return "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\n"
         "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " +
         std::to_string(kText.size()) + "\r\n\r\n" + std::string(kText);
}

// Closes the connection after the last answer: no more is sent, and what the client still sends
// is read and thrown away for a while, so that the close does not reset the connection before
// the client has read the answer.
void CloseGently(int socket) {
  ::shutdown(socket, SHUT_WR);
  const TSteady::time_point last = TSteady::now() + kLingerAtMost;
  std::size_t drained = 0;
  char sink[16384];
  while (drained < kLingerBytes &&
         Await(socket, POLLIN, std::min(last, TSteady::now() + kLingerIdle))) {
    const ssize_t got = ::recv(socket, sink, sizeof sink, 0);
    if (got <= 0) {
      break;
    }
    drained += static_cast<std::size_t>(got);
  }
  ::close(socket);
}

}  // namespace

TConnectionState* CurrentConnection() {
  return currentConnection;
}

TLimitedServer::TLimitedServer(const TServerLimits& limits) : limits_(limits) {
  const std::size_t threads = limits_.MaxConnections + kSpareThreads;
  new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  keep_alive_max_count_ = std::max<std::size_t>(1, limits_.RequestsPerConnection);
  keep_alive_timeout_sec_ = static_cast<time_t>(limits_.IdleTime.count());
  read_timeout_sec_ = static_cast<time_t>(limits_.IdleTime.count());
  write_timeout_sec_ = static_cast<time_t>(limits_.IdleTime.count());
}

void TLimitedServer::WidenBacklog() {
  if (::listen(svr_sock_, SOMAXCONN) != 0) {
    ThrowLastIoError();
  }
}

bool TLimitedServer::process_and_close_socket(socket_t sock) {
  struct TCount {
    std::atomic<std::size_t>& Connections;
    bool OverLimit;
    ~TCount() { --Connections; }
  } count{connections_, ++connections_ > limits_.MaxConnections};
  // The head and the body of an answer go in separate writes; without this, the second would
  // wait for the client's delayed acknowledgement of the first, 40 ms on Linux.
  const int noDelay = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  TConnectionState state;
  state.OverLimit = count.OverLimit;
  currentConnection = &state;
  TSocketStream stream(sock, limits_, state);
  bool ok = true;
  for (std::size_t request = 0; request < keep_alive_max_count_; ++request) {
    if (svr_sock_ == INVALID_SOCKET ||
        !(stream.Buffered() ||
          Await(sock, POLLIN, TSteady::now() + std::chrono::seconds(keep_alive_timeout_sec_)))) {
      break;
    }
    stream.StartRequest();
    const bool last = state.OverLimit || request + 1 == keep_alive_max_count_;
    bool closed = false;
    ok = process_request(stream, last, closed, nullptr);
    if (!ok && state.TimedOut && stream.Written() == 0 && stream.Received() > 0) {
      const std::string answer = TooSlowAnswer();
      stream.write(answer.data(), answer.size());
    }
    if (!ok || closed || last || state.TimedOut || state.TooLarge) {
      break;
    }
  }
  currentConnection = nullptr;
  CloseGently(sock);
  return ok;
}

}  // namespace logwer
