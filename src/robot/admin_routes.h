// The organiser's routes, behind the password: the admin page (GET /admin), the results button
// (POST /admin/results) and the results it made (GET /admin/results/NAME).
#pragma once

#include "robot/limited_server.h"
#include "robot/robot_web.h"

namespace logwer {

void AddAdminRoutes(TLimitedServer& server, TRobotWeb& web);

}  // namespace logwer
