#!/bin/bash
# Checks the Windows release under wine as a user meets it:
# - the zip, unpacked in a folder of the user's, runs there and keeps logwer.ini beside logwer.exe;
# - the installer, run silently (/S), installs for the current user alone under
#   %LOCALAPPDATA%\Programs\Logwer with a Start-menu entry and an entry among the installed
#   programs; the installed logwer.exe starts, closes with "Koniec" and leaves logwer.ini beside
#   it; the silent uninstaller removes all it installed and leaves logwer.ini, and with
#   /REMOVESETTINGS that too, and the folder with it;
# - logwer-score.exe, unpacked and installed, makes the results of the sample contest with
#   cty.dat, MASTER.SCP and the definitions it finds beside itself.
#   release_check.sh RELEASE_FOLDER PRESS_WINDOW_BUTTON_EXE WORK_FOLDER
# The wine environment (WINEPREFIX, a running wine server, a display) is the caller's.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 RELEASE_FOLDER PRESS_WINDOW_BUTTON_EXE WORK_FOLDER" >&2
  exit 2
fi
release=$(realpath "$1")
press=$(realpath "$2")
work=$(realpath -m "$3")
zip=$(ls "$release"/logwer-*-win64.zip)
setup=$(ls "$release"/logwer-*-win64-setup.exe)
name=$(basename "$zip" .zip)

failures=0
fail() {
  echo "release check FAILED: $*" >&2
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "release check: $what"; else fail "$what"; fi
}

# Starts a logwer.exe, presses its "Koniec" and waits for both.
run_and_close() {
  local program=$1
  wine "$program" >/dev/null 2>&1 &
  local started=$!
  local status=0
  wine "$press" Logwer Koniec 30 || status=$?
  wait "$started" || status=$?
  return $status
}

# The folder of a Windows environment variable, as a Linux path.
windows_folder() {
  winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"
}

rm -rf "$work"
mkdir -p "$work/unpacked"

python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$zip" "$work/unpacked"
unpacked=$work/unpacked/$name
check "the zip holds the programs, their data, the contests, the samples and the read-me" \
  test -f "$unpacked/logwer.exe" -a -f "$unpacked/logwer-check.exe" \
  -a -f "$unpacked/logwer-score.exe" -a -f "$unpacked/cty.dat" -a -f "$unpacked/MASTER.SCP" \
  -a -f "$unpacked/contests/sp-dx-contest.toml" -a -f "$unpacked/CZYTAJ.TXT" \
  -a -f "$unpacked/samples/sp-contest-2009/SP1AAA.cbr" \
  -a -f "$unpacked/samples/sp-dx-2024/SP5ABC.cbr"
check "the read-me is UTF-8 with its mark, lines ending in CR LF" \
  bash -c '[ "$(head -c 3 "$1" | od -An -tx1 | tr -d " ")" = efbbbf ] &&
           [ "$(grep -c $'"'"'\r$'"'"' "$1")" = "$(wc -l <"$1")" ] && iconv -f UTF-8 -t UTF-16 "$1" >/dev/null' \
  _ "$unpacked/CZYTAJ.TXT"
check "the unpacked logwer.exe starts and closes with Koniec" run_and_close "$unpacked/logwer.exe"
check "the unpacked logwer.exe keeps logwer.ini beside it" test -f "$unpacked/logwer.ini"
check "the unpacked logwer-check.exe checks the samples (exit 1: findings)" \
  bash -c 'status=0; wine "$1" --settings NUL --date 2009-01-04 "$(winepath -w "$2")" >/dev/null 2>&1 || status=$?; [ $status = 1 ]' \
  _ "$unpacked/logwer-check.exe" "$unpacked/samples/sp-contest-2009"
check "the unpacked logwer-score.exe finds cty.dat beside it for SP DX Contest (exit 1: findings)" \
  bash -c 'cd "$2" && status=0; wine "$1" --check-only --contest contests\\sp-dx-contest.toml samples\\sp-contest-2009 >"$3" 2>&1 || status=$?; [ $status = 1 ]' \
  _ "$unpacked/logwer-score.exe" "$unpacked" "$work/score.out"
sample_results=samples\\sp-dx-2024\\_logwer_wyniki
check "the unpacked logwer-score.exe makes the results of the sample contest, SP DX Contest by name" \
  bash -c 'cd "$2" && wine "$1" --contest sp-dx-contest samples\\sp-dx-2024 >"$3" &&
           [ "$(tr -d "\r" <"$3")" = "Logi: 5, odrzucone: 1, łączności: 24, zaliczone: 16. Wyniki: $4" ] &&
           [ -f "$5/results.html" ] && [ -f "$5/crosscheck.json" ] && [ -f "$5/SP5ABC.txt" ]' \
  _ "$unpacked/logwer-score.exe" "$unpacked" "$work/score.out" "$sample_results" \
  "$unpacked/samples/sp-dx-2024/_logwer_wyniki"

local_data=$(windows_folder LOCALAPPDATA)
start_menu=$(windows_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs
installed=$local_data/Programs/Logwer
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Logwer'
registered() { wine reg query "$uninstall_key" >/dev/null 2>&1; }
unregistered() { ! registered; }
# The uninstaller runs from a copy of itself, which goes on after the one started has ended.
uninstall() {
  wine "$installed/uninstall.exe" /S "$@"
  for _ in $(seq 1 100); do
    [ ! -e "$installed/uninstall.exe" ] && return 0
    sleep 0.2
  done
  return 1
}
installed_files() { (cd "$installed" && find . -type f | sort | tr '\n' ' '); }

for round in keep remove; do
  check "the installer runs silently ($round)" wine "$setup" /S
  check "it installs the programs, the samples, the read-me and the uninstaller" \
    test -f "$installed/logwer.exe" -a -f "$installed/logwer-check.exe" \
    -a -f "$installed/logwer-score.exe" -a -f "$installed/cty.dat" \
    -a -f "$installed/MASTER.SCP" -a -f "$installed/CZYTAJ.TXT" \
    -a -f "$installed/samples/sp-contest-2009/SP2BBB.log" \
    -a -f "$installed/samples/sp-dx-2024/SP5ABC.cbr" -a -f "$installed/uninstall.exe"
  check "it adds the Start-menu entry" test -f "$start_menu/Logwer.lnk"
  check "it is listed among the user's installed programs" registered
  check "the installed logwer.exe starts and closes with Koniec" \
    run_and_close "$installed/logwer.exe"
  check "the installed logwer.exe keeps logwer.ini beside it" test -f "$installed/logwer.ini"
  if [ $round = keep ]; then
    # Run from elsewhere, its outputs elsewhere too: the installed folder is the uninstaller's.
    check "the installed logwer-score.exe makes the same results of the sample contest" \
      bash -c 'cd "$2" && wine "$1" --contest sp-dx-contest --out installed-results \
                 "$(winepath -w "$3")" >/dev/null && diff -r "$4" installed-results' \
      _ "$installed/logwer-score.exe" "$work" "$installed/samples/sp-dx-2024" \
      "$unpacked/samples/sp-dx-2024/_logwer_wyniki"
    check "the silent uninstaller ends" uninstall
    check "it leaves logwer.ini alone ($(installed_files))" \
      test "$(installed_files)" = "./logwer.ini "
  else
    check "the silent uninstaller with /REMOVESETTINGS ends" uninstall /REMOVESETTINGS
    check "it leaves nothing ($(test -d "$installed" && installed_files))" test ! -e "$installed"
  fi
  check "it removes the Start-menu entry" test ! -e "$start_menu/Logwer.lnk"
  check "it removes the entry among the installed programs" unregistered
done

exit $((failures > 0))
