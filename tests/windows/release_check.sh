#!/bin/bash
# Checks the Windows release under wine as a user meets it:
# - the zip holds the licence and the notices of what comes with the programs; unpacked in a
#   folder of the user's, even one whose name the ANSI code page cannot spell, it runs there and
#   keeps logwer.ini beside logwer.exe;
# - the installer shows the licence; run silently (/S), it installs for the current user alone
#   under %LOCALAPPDATA%\Programs\Logwer with a Start-menu entry that starts in the user's
#   documents and an entry among the installed programs; the installed logwer.exe starts, closes
#   with "Koniec" and leaves logwer.ini beside it;
# - an install over a running program asks to close it (silently: refuses, exit code 2), and one
#   that cannot replace a file (held open elsewhere) leaves the installed version whole, exit
#   code 2; the uninstaller refuses a running program too;
# - the uninstaller describes its components; silently it removes all it installed and leaves
#   logwer.ini, and with /REMOVESETTINGS that too (beside the program and in %APPDATA%\Logwer),
#   and the folder with it;
# - logwer-score.exe, unpacked and installed, makes the results of the sample contest with
#   cty.dat, MASTER.SCP and the definitions it finds beside itself.
#   release_check.sh RELEASE_FOLDER HELPERS_FOLDER WORK_FOLDER
# HELPERS_FOLDER holds drive-windows.exe and hold-file.exe (build-win/tests/windows). The wine
# environment (WINEPREFIX, a running wine server, a display) is the caller's; the checks run as an
# English Windows whose Linux file names are UTF-8.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 RELEASE_FOLDER HELPERS_FOLDER WORK_FOLDER" >&2
  exit 2
fi
export LC_ALL=C.UTF-8
release=$(realpath "$1")
drive=$(realpath "$2")/drive-windows.exe
hold=$(realpath "$2")/hold-file.exe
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

# Starts a logwer.exe by its Windows path, as Explorer does, and waits for its window.
start_program() {
  wine "$(winepath -w "$1")" >/dev/null 2>&1 &
  started=$!
  wine "$drive" window=Logwer
}

# Presses "Koniec" of the started logwer.exe and waits for its end; ends it when that fails, so
# that the checks go on.
close_program() {
  local status=0
  wine "$drive" window=Logwer press=Koniec end || { status=1; kill "$started" 2>/dev/null; }
  wait "$started" || status=$?
  return $status
}

# Drives the windows of the program started in the background as $2 (a process id) with the
# steps after it, and waits for its end with exit code $1; ends it when the steps fail.
drive_to_end() {
  local expected=$1 program=$2 status=0
  shift 2
  wine "$drive" "$@" || { kill "$program" 2>/dev/null; wait "$program"; return 1; }
  wait "$program" || status=$?
  [ $status = "$expected" ]
}

# Starts a logwer.exe, presses its "Koniec" and waits for both.
run_and_close() {
  start_program "$1" && close_program
}

# Every file of a folder with its checksum, for telling that nothing of it changed.
sums() { (cd "$1" && find . -type f ! -name logwer.ini -print0 | sort -z | xargs -0 md5sum); }

# The folder of a Windows environment variable, as a Linux path.
windows_folder() {
  winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"
}

rm -rf "$work"
mkdir -p "$work/unpacked"

python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$zip" "$work/unpacked"
# The release's files as they come, which nothing runs in.
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$zip" "$work/release-files"
unpacked=$work/unpacked/$name
check "the zip holds the programs, their data, the contests, the samples and the read-me" \
  test -f "$unpacked/logwer.exe" -a -f "$unpacked/logwer-check.exe" \
  -a -f "$unpacked/logwer-score.exe" -a -f "$unpacked/cty.dat" -a -f "$unpacked/MASTER.SCP" \
  -a -f "$unpacked/contests/sp-dx-contest.toml" -a -f "$unpacked/CZYTAJ.TXT" \
  -a -f "$unpacked/samples/sp-contest-2009/SP1AAA.cbr" \
  -a -f "$unpacked/samples/sp-dx-2024/SP5ABC.cbr"
check "the zip holds the licence and the notices of cty.dat, MASTER.SCP, toml++ and MinGW-w64" \
  bash -c 'cmp -s "$2" "$1/LICENSE.txt" && grep -q "MIT License" "$1/LICENSE.txt" &&
           grep -q "supercheckpartial.com" "$1/cty.dat-copyright.txt" &&
           grep -q "toml++" "$1/toml++-copyright.txt" &&
           grep -q "winpthreads" "$1/mingw-w64-copyright.txt" &&
           grep -q "LICENSE.txt" "$1/CZYTAJ.TXT"' \
  _ "$unpacked" "$(dirname "$0")/../../LICENSE"
check "the read-me is UTF-8 with its mark, lines ending in CR LF" \
  bash -c '[ "$(head -c 3 "$1" | od -An -tx1 | tr -d " ")" = efbbbf ] &&
           [ "$(grep -c $'"'"'\r$'"'"' "$1")" = "$(wc -l <"$1")" ] && iconv -f UTF-8 -t UTF-16 "$1" >/dev/null' \
  _ "$unpacked/CZYTAJ.TXT"
check "the unpacked logwer.exe starts and closes with Koniec" run_and_close "$unpacked/logwer.exe"
check "the unpacked logwer.exe keeps logwer.ini beside it" test -f "$unpacked/logwer.ini"
# A folder of a user's whose name an English Windows' code page cannot spell.
beyond=$work/Narzędzia/Łączność\ Logwer
mkdir -p "$(dirname "$beyond")"
cp -r "$unpacked" "$beyond"
rm -f "$beyond/logwer.ini"
check "the zip unpacked in C:\\...\\Narzędzia\\Łączność Logwer runs there, without an error box" \
  run_and_close "$beyond/logwer.exe"
check "and keeps logwer.ini beside it" test -f "$beyond/logwer.ini"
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
# The uninstaller's copy of itself runs in this wine prefix.
uninstaller_running() {
  local process
  for process in /proc/[0-9]*; do
    if grep -qsa 'Au_\.exe' "$process/cmdline" &&
      grep -qsaF "WINEPREFIX=$WINEPREFIX" "$process/environ"; then
      return 0
    fi
  done
  return 1
}
# The uninstaller runs from a copy of itself, which goes on after the one started has ended.
uninstall() {
  wine "$installed/uninstall.exe" /S "$@"
  for _ in $(seq 1 150); do
    # NSIS names the copy Au_.exe; it removes the settings and the folder after itself.
    if [ ! -e "$installed/uninstall.exe" ] && ! uninstaller_running; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}
installed_files() { (cd "$installed" && find . -type f | sort | tr '\n' ' '); }
# The working folder of a shortcut, as its file holds it (the format of Windows' shell links).
shortcut_folder() {
  python3 - "$1" <<'PYTHON'
import struct
import sys

data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 20)[0]
position = 76  # the header
if flags & 0x1:  # a list of item identifiers
    position += 2 + struct.unpack_from("<H", data, position)[0]
if flags & 0x2:  # link information
    position += struct.unpack_from("<I", data, position)[0]
width = 2 if flags & 0x80 else 1
for flag in (0x4, 0x8, 0x10):  # name, relative path, working folder
    if flags & flag:
        count = struct.unpack_from("<H", data, position)[0]
        text = data[position + 2:position + 2 + count * width]
        position += 2 + count * width
        if flag == 0x10:
            print(text.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\0"))
PYTHON
}
windows_documents=$(wine cmd /c echo "%USERPROFILE%\Documents" 2>/dev/null | tr -d '\r')
no_leftovers() { test ! -e "$installed/.logwer-nowa-wersja" -a ! -e "$installed/.logwer-poprzednia-wersja"; }
# The uninstaller run in place (_?=), so that its exit code is its own, not its starter's.
uninstall_in_place() {
  wine "$installed/uninstall.exe" /S "_?=$(winepath -w "$installed")"
}
# The command ends with exit code 2: it refused.
refuses() {
  local status=0
  "$@" >/dev/null 2>&1 || status=$?
  [ $status = 2 ]
}
# The installed files are the release's own, but for the uninstaller and logwer.ini.
same_as_release() {
  [ "$(sums "$work/release-files/$name")" = "$(sums "$installed" | grep -v ' \./uninstall\.exe$')" ]
}

for round in keep remove; do
  check "the installer runs silently ($round)" wine "$setup" /S
  check "it installs the programs, the samples, the read-me and the uninstaller" \
    test -f "$installed/logwer.exe" -a -f "$installed/logwer-check.exe" \
    -a -f "$installed/logwer-score.exe" -a -f "$installed/cty.dat" \
    -a -f "$installed/MASTER.SCP" -a -f "$installed/CZYTAJ.TXT" \
    -a -f "$installed/samples/sp-contest-2009/SP2BBB.log" \
    -a -f "$installed/samples/sp-dx-2024/SP5ABC.cbr" -a -f "$installed/uninstall.exe"
  check "it adds the Start-menu entry" test -f "$start_menu/Logwer.lnk"
  check "which starts in the user's documents ($(shortcut_folder "$start_menu/Logwer.lnk"))" \
    test "$(shortcut_folder "$start_menu/Logwer.lnk")" = "$windows_documents"
  check "it installs the licence and the notices beside the programs" \
    test -f "$installed/LICENSE.txt" -a -f "$installed/toml++-copyright.txt" \
    -a -f "$installed/cty.dat-copyright.txt" -a -f "$installed/mingw-w64-copyright.txt"
  check "it leaves none of the folders it installs through" no_leftovers
  check "it is listed among the user's installed programs" registered
  check "the installed logwer.exe starts and closes with Koniec" \
    run_and_close "$installed/logwer.exe"
  check "the installed logwer.exe keeps logwer.ini beside it" test -f "$installed/logwer.ini"
  if [ $round = keep ]; then
    # An install over a running program: asked to close it, "Anuluj" leaves the old version; the
    # silent one refuses at once. The uninstaller, silent too, refuses as well.
    before=$(sums "$installed")
    start_program "$installed/logwer.exe"
    wine "$setup" >/dev/null 2>&1 &
    check "the installer shows the licence, asks to close the running logwer.exe, and given up ends with exit code 2" \
      drive_to_end 2 $! window=Instalator "shows=MIT License" "press=Zgadzam się" \
      press=Zainstaluj "box=logwer.exe jest uruchomiony" cancel
    check "the silent installer refuses (exit code 2)" refuses wine "$setup" /S
    check "the silent uninstaller refuses (exit code 2)" refuses uninstall_in_place
    check "and the installed version is whole, none of its files changed or gone" \
      test "$(sums "$installed")" = "$before"
    check "and the entries stay" bash -c 'test -f "$1" && wine reg query "$2" >/dev/null 2>&1' \
      _ "$start_menu/Logwer.lnk" "$uninstall_key"
    check "the running logwer.exe closes" close_program
    # A file the install cannot replace, held open elsewhere: every file back as it was.
    echo "starsza wersja" >>"$installed/CZYTAJ.TXT"
    echo "starsza wersja" >>"$installed/samples/sp-dx-2024/SP5ABC.cbr"
    before=$(sums "$installed")
    flag=$work/held
    wine "$hold" "$(winepath -w "$installed/samples/sp-dx-2024/SP5ABC.cbr")" "$(winepath -w "$flag")" &
    holder=$!
    for _ in $(seq 1 100); do [ -e "$flag" ] && break; sleep 0.2; done
    check "an install that cannot replace a held file fails (exit code 2)" refuses wine "$setup" /S
    check "and leaves the installed version whole" test "$(sums "$installed")" = "$before"
    check "and none of the folders it installs through" no_leftovers
    rm -f "$flag"
    wait "$holder" || true
    check "let go, the install replaces every file" wine "$setup" /S
    check "with the release's own" same_as_release
    check "and leaves none of the folders it installs through" no_leftovers
    # Each component's description shows when its row is chosen; the uninstaller is then left.
    # (The uninstaller started goes on in a copy of itself: its window's program is the one to end.)
    wine "$installed/uninstall.exe" >/dev/null 2>&1
    check "the uninstaller describes its components" \
      wine "$drive" window=Deinstalator "press=Dalej >" select=1 \
      "shows=Kryteria i wybrany katalog zapisane w pliku logwer.ini" select=0 \
      "shows=Programy Logwer, ich pliki danych"
    check "and given up ends" wine "$drive" window=Deinstalator cancel end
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
    roaming=$(windows_folder APPDATA)
    mkdir -p "$roaming/Logwer"
    printf '[Parametry]\r\n' >"$roaming/Logwer/logwer.ini"
    check "the silent uninstaller with /REMOVESETTINGS ends" uninstall /REMOVESETTINGS
    check "it leaves nothing ($(test -d "$installed" && installed_files))" test ! -e "$installed"
    check "not even the settings in %APPDATA%\\Logwer" test ! -e "$roaming/Logwer"
  fi
  check "it removes the Start-menu entry" test ! -e "$start_menu/Logwer.lnk"
  check "it removes the entry among the installed programs" unregistered
done

exit $((failures > 0))
