// Each address's attempts of the last minute, counted and forgotten, in a table of bounded size.
#include "robot/rate_limit.h"

namespace logwer {

namespace {

constexpr std::chrono::minutes kWindow(1);

}  // namespace

TRateLimit::TAddress& TRateLimit::Find(const std::string& address, TClock::time_point now) {
  auto [entry, added] = table_.try_emplace(address);
  TAddress& found = entry->second;
  if (added) {
    found.Place = quiet_.insert(quiet_.end(), address);
    if (table_.size() > addresses_) {
      table_.erase(quiet_.front());
      quiet_.pop_front();
    }
  } else {
    quiet_.splice(quiet_.end(), quiet_, found.Place);
  }
  while (!found.Attempts.empty() && now - found.Attempts.front() >= kWindow) {
    found.Attempts.pop_front();
  }
  return found;
}

bool TRateLimit::Allow(const std::string& address, TClock::time_point now) {
  if (perMinute_ == 0) {
    return true;
  }
  const std::lock_guard lock(mutex_);
  TAddress& found = Find(address, now);
  if (found.Attempts.size() >= perMinute_) {
    return false;
  }
  found.Attempts.push_back(now);
  return true;
}

bool TRateLimit::Exhausted(const std::string& address, TClock::time_point now) {
  if (perMinute_ == 0) {
    return false;
  }
  const std::lock_guard lock(mutex_);
  return Find(address, now).Attempts.size() >= perMinute_;
}

}  // namespace logwer
