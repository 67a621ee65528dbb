#!/usr/bin/env bash
# CI: builds the Debian package from this clone and installs it on this machine; starts the
# installed logwer as an ordinary user in a virtual X server and closes it with Koniec; finds the
# settings it saved in that user's ~/.config/logwer; runs the installed logwer-check and
# logwer-score on the installed samples; serves the installed logwer-robot and sends it a sample
# log, and finds its systemd unit installed and not enabled; then purges the package and checks
# that nothing of it is left.
# It installs into the system and adds a user for the while: run it as root on a machine meant
# for that (CI, after the test command), never from scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

fail() {
  echo "package-tests: $*" >&2
  exit 1
}
[ "$(id -u)" = 0 ] || fail "must run as root: it installs the package"

build=build-package
work=$(mktemp -d)
user=logwer-ci-$$
installed=0
made_user=0
cleanup() {
  if [ "$made_user" = 1 ]; then
    userdel --remove "$user" 2>/dev/null || true
  fi
  if [ "$installed" = 1 ]; then
    apt-get purge -y -qq logwer >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package"
rm -f "$build"/logwer_*.deb
bash tools/build-deb.sh "$build"
debs=("$build"/logwer_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $build: ${debs[*]}"
deb=$(realpath "${debs[0]}")

echo "== what the package holds"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = logwer ] || fail "package name $(field Package)"
[ "$(field Section)" = hamradio ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
# The names alone, one a line: "libc6 (>= 2.34), libgcc-s1 (>= 3.0)" gives libc6 and libgcc-s1.
sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" >"$work/depends"
needs() { grep -qxF "$1" "$work/depends"; }
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  needs "$library" || fail "Depends lacks $library: $depends"
done
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' >"$work/contents"
programs=(logwer logwer-check)
score=0
if grep -qx /usr/bin/logwer-score "$work/contents"; then
  score=1
  programs+=(logwer-score)
  needs hamradio-files || fail "logwer-score without hamradio-files: $depends"
elif needs hamradio-files; then
  fail "hamradio-files needed without logwer-score"
fi
robot=0
if grep -qx /usr/bin/logwer-robot "$work/contents"; then
  robot=1
  programs+=(logwer-robot)
  for library in libsqlite3-0 libssl3; do
    needs "$library" || fail "Depends lacks $library: $depends"
  done
  grep -q '^libcpp-httplib' "$work/depends" || fail "Depends lacks cpp-httplib: $depends"
fi
expected=(/usr/share/applications/logwer.desktop
  /usr/share/icons/hicolor/scalable/apps/logwer.svg
  /usr/share/icons/hicolor/48x48/apps/logwer.png
  /usr/share/icons/hicolor/256x256/apps/logwer.png
  /usr/share/doc/logwer/README.md /usr/share/doc/logwer/copyright
  /usr/share/doc/logwer/changelog.gz)
for program in "${programs[@]}"; do
  expected+=("/usr/bin/$program" "/usr/share/man/man1/$program.1.gz")
done
for sample in samples/sp-contest-2009/*; do
  expected+=("/usr/share/doc/logwer/$sample")
done
if [ "$score" = 1 ]; then
  for contest in contests/*.toml; do
    expected+=("/usr/share/logwer/$contest")
  done
  expected+=(/usr/share/doc/logwer/contests/README.md)
  for sample in samples/sp-dx-2024/*; do
    expected+=("/usr/share/doc/logwer/$sample")
  done
fi
if [ "$robot" = 1 ]; then
  expected+=(/usr/lib/systemd/system/logwer-robot.service)
fi
for path in "${expected[@]}"; do
  grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
if [ "$robot" = 1 ]; then
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/systemd/system/logwer-robot.service |
    cmp - packaging/logwer-robot.service || fail "the package's unit is not packaging's"
fi
# The manual pages are the ones of these sources.
for program in "${programs[@]}"; do
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/man/man1/$program.1.gz" | gunzip |
    cmp - "docs/man/$program.1" || fail "the package's $program.1 is not docs/man/$program.1"
done

echo "== installing it"
apt-get install -y -qq "$deb" >/dev/null
installed=1
dpkg-query -L logwer >"$work/files"
# A machine whose dpkg leaves out documentation (path-exclude in /etc/dpkg/dpkg.cfg.d, as slim
# container images have) installs no samples to run on.
[ -f /usr/share/doc/logwer/samples/sp-contest-2009/SP1AAA.cbr ] ||
  fail "dpkg left out /usr/share/doc/logwer: see path-exclude in /etc/dpkg/dpkg.cfg.d"
grep -q '^License: Expat' /usr/share/doc/logwer/copyright &&
  grep -q '2026 the Logwer developers' /usr/share/doc/logwer/copyright ||
  fail "the copyright file does not name the MIT (Expat) licence of the Logwer developers"
# Clean: no error, no warning, not even a hint.
validation=$(desktop-file-validate /usr/share/applications/logwer.desktop 2>&1) ||
  fail "desktop-file-validate refuses logwer.desktop"
[ -z "$validation" ] || fail "desktop-file-validate on logwer.desktop: $validation"
for program in "${programs[@]}"; do
  [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not /usr/bin/$program"
done

echo "== the installed program as an ordinary user"
useradd --create-home --user-group --shell /bin/sh "$user"
made_user=1
home=$(getent passwd "$user" | cut -d: -f6)
# In the user's home folder: the folder window starts in the current one, and the clone this runs
# from may be one the user cannot read (a private temporary folder), which the program would
# rightly report in a box that stands before the window.
as_user() {
  runuser -u "$user" -- env -i -C "$home" HOME="$home" USER="$user" LOGNAME="$user" \
    PATH=/usr/bin:/bin LC_ALL=C "$@"
}
# Koniec is Button3, 75 by 41 pixels at 336,200 of the main window's client area. Without a
# window manager the window has no frame and stands where the program puts it.
as_user xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  logwer 2>"$HOME/logwer.err" &
  program=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Logwer\$" | head -n 1)
  [ -n "$window" ] || { echo "no Logwer window" >&2; kill $program; exit 1; }
  xdotool mousemove --window "$window" 373 220 click 1
  for _ in $(seq 100); do
    kill -0 $program 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $program 2>/dev/null; then
    echo "Koniec did not end the program" >&2
    kill $program
    exit 1
  fi
  wait $program
' || fail "the program did not start and end cleanly: $(cat "$home/logwer.err" 2>/dev/null)"
ini=$home/.config/logwer/logwer.ini
[ -f "$ini" ] || fail "no $ini after closing: $(find "$home" -name logwer.ini)"
[ "$(stat -c %U "$ini")" = "$user" ] || fail "$ini is not the user's"
[ "$(stat -c %a "$home/.config/logwer")" = 700 ] || fail "$home/.config/logwer is not private"
grep -q '^\[Parametry\]' "$ini" && grep -q '^Katalog=' "$ini" || fail "$ini lacks the settings"
[ ! -e /usr/bin/logwer.ini ] || fail "a settings file was written beside the installed program"

echo "== the installed logwer-check reads the same file"
as_user logwer-check --help >"$work/help"
grep -qxF "  $ini" "$work/help" || fail "logwer-check --help does not name $ini"
# The saved date is today's; the samples are of 4 January 2009 (mm/dd/yy in the C locale).
as_user sed -i 's|^Data=[0-9]*/[0-9]*/[0-9]*\r$|Data=01/04/09\r|' "$ini"
as_user cp -r /usr/share/doc/logwer/samples/sp-contest-2009 "$home/logs"
status=0
as_user logwer-check "$home/logs" >"$work/output" || status=$?
cat >"$work/expected" <<'OUTPUT'
SP2BBB.log: Nieprawidłowa godzina: QSO: 3520 CW 2009-01-04 1702 SP2BBB        599 002GD  SP1AAA        599 003KR
SP3CCC.cbr: Nieprawidłowa data: QSO: 3530 CW 2009-1-4 1505 SP3CCC        599 001PZ  SP1AAA        599 002KR
Sprawdzone logi: 3, z błędami: 2.
OUTPUT
diff "$work/expected" "$work/output" || fail "logwer-check on the samples printed otherwise"
[ "$status" = 1 ] || fail "logwer-check exited with $status, not 1"
[ -s "$home/logs/_logwer.txt" ] || fail "no report in $home/logs"
# The installed samples are no user's to write into: the run says so and leaves nothing there.
status=0
as_user logwer-check /usr/share/doc/logwer/samples/sp-contest-2009 >/dev/null 2>"$work/errors" ||
  status=$?
[ "$status" = 2 ] && [ -s "$work/errors" ] || fail "a read-only folder gave status $status"
[ ! -e /usr/share/doc/logwer/samples/sp-contest-2009/_logwer.txt ] || fail "report in /usr/share"

if [ "$score" = 1 ]; then
  echo "== the installed logwer-score finds a shipped contest by its name"
  status=0
  as_user logwer-score --contest sp-dx-contest --lang en --out "$home/results" \
    /usr/share/doc/logwer/samples/sp-dx-2024 >"$work/output" 2>"$work/errors" || status=$?
  [ "$status" = 0 ] || fail "logwer-score on the samples exited with $status: $(cat "$work/errors")"
  grep -qx "Logs: 5, rejected: 1, contacts: 24, counted: 16. Results: $home/results" \
    "$work/output" || fail "logwer-score on the samples printed $(cat "$work/output")"
  for output in SP5ABC.txt results.csv results.html crosscheck.json; do
    [ -s "$home/results/$output" ] || fail "logwer-score wrote no $output"
  done
fi

if [ "$robot" = 1 ]; then
  echo "== the installed logwer-robot takes a log, and its unit is not enabled"
  [ ! -e /etc/systemd/system/multi-user.target.wants/logwer-robot.service ] ||
    fail "logwer-robot.service is enabled by the install"
  if command -v systemctl >/dev/null; then
    state=$(systemctl is-enabled logwer-robot.service 2>/dev/null || true)
    [ "$state" = disabled ] || fail "logwer-robot.service is $state after the install"
  fi
  cp tests/robot/robot_client.py "$home/"
  cp /usr/share/doc/logwer/samples/sp-contest-2009/SP1AAA.cbr "$home/"
  chown "$user:" "$home/robot_client.py" "$home/SP1AAA.cbr"
  as_user mkdir "$home/contest"
  as_user python3 -c '
import re, sys
from robot_client import Robot
with Robot("/usr/bin/logwer-robot", "contest") as robot:
    answer = robot.client().upload("SP1AAA", "op@example.pl", open("SP1AAA.cbr", "rb").read())
    status, _, errors = robot.stop()
ok = answer.status == 200 and "Potwierdzenie nr 1" in answer.text and status == 0
sys.exit(0 if ok else f"logwer-robot answered {answer.status}, stopped with {status}: {errors}")
' || fail "the installed logwer-robot did not take the sample log"
  cmp "$home/contest/SP1AAA.log" /usr/share/doc/logwer/samples/sp-contest-2009/SP1AAA.cbr ||
    fail "logwer-robot kept another log than the one sent"
  [ "$(stat -c %a "$home/contest/_logwer_robot.sqlite")" = 600 ] ||
    fail "the robot's database is readable by others"
fi

echo "== purging it"
apt-get purge -y -qq logwer >/dev/null
installed=0
state=$(dpkg-query -W -f='${db:Status-Status}' logwer 2>/dev/null || true)
[ -z "$state" ] || [ "$state" = not-installed ] || fail "logwer is $state after the purge"
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  # What the package alone held is gone; a folder that stays belongs to another package.
  if [ -e "$path" ] || [ -L "$path" ]; then
    [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 || fail "left behind: $path"
  fi
done <"$work/files"
echo "== package tests passed"
