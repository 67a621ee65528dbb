#!/usr/bin/env bash
# Builds and runs every test: the whole program with warnings as errors, the window-free code
# under AddressSanitizer and UndefinedBehaviorSanitizer with a short fuzzing of the readers of
# outside input, and the Windows build under wine.
# Build trees go to build-test/ beside the sources; set LOGWER_SKIP_WINDOWS=1 to leave out wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

echo "== formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== Linux build, warnings as errors"
cmake -S . -B build-test/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOGWER_WERROR=ON
cmake --build build-test/linux -j "$jobs"
ctest --test-dir build-test/linux --output-on-failure -j "$jobs"

echo "== window-free code under ASan and UBSan"
cmake -S . -B build-test/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLOGWER_WERROR=ON \
  -DLOGWER_SANITIZE=ON -DLOGWER_BUILD_UI=OFF
cmake --build build-test/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-test/sanitize --output-on-failure -j "$jobs"
echo "== the readers of outside input fuzzed a while, under the same sanitizers (clang)"
bash scripts/fuzz.sh 20

if [ "${LOGWER_SKIP_WINDOWS:-0}" != 1 ] && [ -f .ci/windows-tests.sh ]; then
  echo "== Windows build under wine"
  bash .ci/windows-tests.sh
fi
echo "== all tests passed"
