// The robot's web server as a whole: the limited server, the headers every answer carries, the
// answers to what the library refuses itself (too large, too slow, malformed, not found) and to
// connections beyond the limit, and the routes.
#pragma once

#include <cstddef>
#include <memory>

#include "robot/limited_server.h"
#include "robot/robot_web.h"

namespace logwer {

// A server answering with web's routes; maxRequestBytes bounds a request's body.
std::unique_ptr<TLimitedServer> MakeRobotServer(TRobotWeb& web, const TServerLimits& limits,
                                                std::size_t maxRequestBytes);

}  // namespace logwer
