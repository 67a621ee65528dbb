// How many times an address may do a thing in a minute: each address's last minute of attempts,
// counted as they come. The table is bounded, so that a flood of addresses cannot fill the memory:
// past its size, the addresses quiet longest are forgotten first.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace logwer {

class TRateLimit {
 public:
  using TClock = std::chrono::steady_clock;

  // perMinute 0: no limit.
  explicit TRateLimit(std::size_t perMinute, std::size_t addresses = 100000)
      : perMinute_(perMinute), addresses_(addresses) {}

  // Counts an attempt of address at now; false, counting nothing, when the address has made
  // perMinute attempts in the minute before.
  bool Allow(const std::string& address, TClock::time_point now);
  // Whether the address has made perMinute attempts in the minute before, counting nothing.
  bool Exhausted(const std::string& address, TClock::time_point now);
  std::size_t PerMinute() const { return perMinute_; }

 private:
  struct TAddress {
    std::deque<TClock::time_point> Attempts;
    std::list<std::string>::iterator Place;  // in quiet_, the most recent last
  };
  TAddress& Find(const std::string& address, TClock::time_point now);

  std::size_t perMinute_;
  std::size_t addresses_;
  std::mutex mutex_;
  std::unordered_map<std::string, TAddress> table_;
  std::list<std::string> quiet_;
};

}  // namespace logwer
