// The routes every station may use: the form (GET /), the upload (POST /upload), the logs
// received (GET /logs, GET /api/logs) and the stylesheet.
#pragma once

#include "robot/limited_server.h"
#include "robot/robot_web.h"

namespace logwer {

void AddPublicRoutes(TLimitedServer& server, TRobotWeb& web);

}  // namespace logwer
