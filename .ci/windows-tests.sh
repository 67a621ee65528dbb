#!/bin/bash
# Cross-compiles Logwer for 64-bit Windows (logwer.exe, logwer-check.exe, logwer-score.exe and the
# tests), runs the test suite under wine, the windows on the screen of a virtual X server, then
# checks that logwer-check.exe writes the same reports as the Linux logwer-check and
# logwer-score.exe the same results as the Linux logwer-score, and builds,
# installs and uninstalls the release (scripts/release-windows.sh). Needs only Debian packages
# (cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 googletest libtomlplusplus-dev
# hamradio-files xvfb xauth nsis python3 locales). Exits non-zero when anything fails.
set -euo pipefail

# Everything runs in one virtual X server, which wine's services started below connect to too.
if [ -z "${LOGWER_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env LOGWER_IN_XVFB=1 bash "$0" "$@"
fi

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$source_dir/build-win
cd "$source_dir"

cmake --preset windows
cmake --build --preset windows

# The Linux logwer-check and logwer-score to compare with, built beside the Windows ones.
native_dir=$build_dir/native
cmake -S "$source_dir" -B "$native_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLOGWER_BUILD_UI=OFF -DLOGWER_BUILD_TESTS=OFF -DLOGWER_BUILD_ROBOT=OFF
cmake --build "$native_dir" --target logwer-check logwer-score -j 8

# The Polish locale, in which wine runs the tests of a Polish Windows (code page 1250) with the names
# of Linux files in UTF-8; the system need not hold it (LOCPATH, as the test preset sets it).
mkdir -p "$build_dir/locales"
if [ ! -d "$build_dir/locales/pl_PL.UTF-8" ] &&
  ! localedef -i pl_PL -f UTF-8 "$build_dir/locales/pl_PL.UTF-8" >"$build_dir/localedef.log" 2>&1; then
  cat "$build_dir/localedef.log" >&2
  echo "windows-tests: cannot make the locale pl_PL.UTF-8 (apt-get install locales)" >&2
  exit 1
fi

# A private wine prefix under the build directory, so that nothing of the user's own ~/.wine is
# touched or trusted. No Mono or Gecko: wine would offer to download them.
export WINEPREFIX=$build_dir/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# The wine server and wine's services must be running before CTest starts: started by the first
# test they would inherit its output pipes, and CTest would wait for them to close. Two prefixes,
# two servers: the English Windows of most tests, and the Polish one of the tests of both code
# pages (cmake/LogwerTest.cmake), whose regional settings wine would otherwise write over the
# English ones.
boot_log=$build_dir/wineboot.log
: >"$boot_log"
polish_prefix=$build_dir/wine-prefix-pl
stop_wine() {
  wineserver -k 2>/dev/null || true
  WINEPREFIX=$polish_prefix wineserver -k 2>/dev/null || true
}
trap stop_wine EXIT
# Wine writes a locale's regional settings, the short date format among them, into a prefix
# whenever a program starts there in another locale, under the programs running there already.
# So each prefix's programs run in its one locale, this script's own (wineboot, reg) as the tests
# do, the English prefix's in the tests' one (the windows preset's LC_ALL) whatever the caller's.
boot_prefix() {  # boot_prefix PREFIX LOCALE
  export WINEPREFIX=$1
  local locale=$2
  if ! LC_ALL=$locale wineboot -i >>"$boot_log" 2>&1; then
    cat "$boot_log" >&2
    echo "windows-tests: wineboot could not set up $WINEPREFIX" >&2
    exit 1
  fi
  wineserver -w
  # The windows in one desktop that wine keeps itself: without a window manager on the X server,
  # wine would wait for one at every change of the active window.
  LC_ALL=$locale wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >>"$boot_log" 2>&1
  LC_ALL=$locale wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f \
    >>"$boot_log" 2>&1
  wineserver -w
  wineserver -p
  LC_ALL=$locale wineboot >>"$boot_log" 2>&1
}
export LOCPATH=$build_dir/locales
boot_prefix "$polish_prefix" pl_PL.UTF-8
boot_prefix "$build_dir/wine-prefix" C.UTF-8
export LC_ALL=C.UTF-8

status=0
# Every test of the Polish Windows registered with its locale and its prefix, every English one
# with the English locale (before CTest runs, whose log a CTest started by a test would replace).
python3 "$source_dir/tests/windows/check_test_environments.py" ctest "$build_dir" "$polish_prefix" ||
  status=1
ctest --preset windows || status=1
"$source_dir/tests/windows/report_parity.sh" "$native_dir/src/cli/logwer-check" \
  "$build_dir/src/cli/logwer-check.exe" "$build_dir/report-parity" || status=1
"$source_dir/tests/windows/score_parity.sh" "$native_dir/src/score_cli/logwer-score" \
  "$build_dir/src/score_cli/logwer-score.exe" "$build_dir/score-parity" || status=1
# The release as the README tells users to make it, from the programs built above.
if bash "$source_dir/scripts/release-windows.sh" "$build_dir" "$build_dir/release"; then
  "$source_dir/tests/windows/release_check.sh" "$build_dir/release" \
    "$build_dir/tests/windows" "$build_dir/release-check" || status=1
else
  status=1
fi
exit $status
