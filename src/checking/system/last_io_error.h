// The last failed system call's error as the program's codes count it, on either system.
#pragma once

namespace logwer {

// The Windows error code of the last failed system call of this thread (on Linux mapped from
// errno: 2 not found, 3 bad path, 4 too many open files, 5 access denied, 32 lock conflict,
// 112 disk full, 123 bad name; any other errno is kept as it is).
int LastIoErrorCode();

// Raises EInOutError with LastIoErrorCode().
[[noreturn]] void ThrowLastIoError();

}  // namespace logwer
