// logwer-robot from its start to its stop: the contest and its data loaded, the folder and its
// database opened (finishing what a kill interrupted), the server listening until SIGTERM or
// SIGINT; and --hash-password.
#pragma once

#include "robot/robot_options.h"

namespace logwer {

// Serves until stopped; returns 0. Raises what keeps the robot from starting.
int RunRobot(const TRobotOptions& options);
// Prints the hash of the password read from standard input; returns 0.
int PrintPasswordHash();

}  // namespace logwer
