#!/bin/bash
# Runs the Linux logwer-score and logwer-score.exe (under wine) over copies of the same folders
# with the same options, and requires the same outputs byte for byte (every report, results.csv,
# results.html, crosscheck.json), the same exit status and the same lines on standard output and
# on standard error (the Windows console's CR LF taken as LF).
#   score_parity.sh LINUX_PROGRAM WINDOWS_PROGRAM WORK_FOLDER
# The Linux program reads cty.dat and MASTER.SCP of hamradio-files and the definitions its build
# put beside it; logwer-score.exe is copied into a folder laid out as the release lays it out, with
# cty.dat, MASTER.SCP and contests\ beside it, where it finds them itself.
#
# Paths. Each program is given its paths in its own system's form, relative to its own work
# folder: "logs/contest.toml" on Linux is "logs\contest.toml" on Windows, and a name the program
# joins to a path it was given is joined with "\" there ("logs\SP5ABC.cbr"). That is all a printed
# line may differ in: in what logwer-score.exe prints, each path given is put back in its Linux form,
# with the "\" after it, and then every byte must be the same. The outputs name files by their
# names alone, so no output may differ at all.
#
# Right on Windows, so left out here: a folder (of logs, or --out's) missing along with the folder
# it would be in is the system's error 3 on Windows, "Invalid filename" as the Windows program
# always said, and ENOENT, error 2, "File not found", on Linux; the missing folder below is one
# whose parent is there. File names are the system's own on both: Polish letters on an English
# Windows and Cyrillic on any are read as Linux reads them.
#
# Locales and time zones. logwer-score.exe runs as a Polish Windows (code page 1250, decimal
# comma, Polish sorting) or an American one, the Linux program in the C locale; the two run in
# different time zones, far from UTC, so that an output hanging on the locale or on local time
# shows as a difference. Wine takes the Windows locale from the Linux one, and reads the names of
# Linux files in its character set: the Polish one, pl_PL.UTF-8, is made here from the sources of
# Debian's locales package (localedef), so that the system's own locales need not hold it.
# The wine environment (WINEPREFIX, a running wine server) is the caller's.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LINUX_PROGRAM WINDOWS_PROGRAM WORK_FOLDER" >&2
  exit 2
fi
linux_program=$(realpath "$1")
windows_program=$(realpath "$2")
work=$(realpath -m "$3")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
hamradio=/usr/share/hamradio-files

rm -rf "$work"
mkdir -p "$work/program" "$work/folders" "$work/locales"
cp "$windows_program" "$hamradio/cty.dat" "$hamradio/MASTER.SCP" "$work/program/"
cp -r "$source_dir/contests" "$work/program/contests"
windows_program=$work/program/$(basename "$windows_program")

if ! localedef -i pl_PL -f UTF-8 "$work/locales/pl_PL.UTF-8" >"$work/localedef.log" 2>&1; then
  cat "$work/localedef.log" >&2
  echo "score parity: cannot make the locale pl_PL.UTF-8 (apt-get install locales)" >&2
  exit 1
fi

folders=$work/folders
cp -r "$source_dir/samples/sp-dx-2024" "$folders/sample"
python3 "$source_dir/bench/contest_simulator.py" "$folders/simulated-spdx" --logs 30 --seed 3 \
  >/dev/null
python3 "$source_dir/bench/contest_simulator.py" "$folders/simulated-generic" --contest generic \
  --logs 30 --seed 3 >/dev/null
# Zones held against cty.dat, HQ stations, rankings by continent and zone; the contest's own
# categories, a bonus, names with commas and a mobile's county.
python3 "$source_dir/bench/contest_simulator.py" "$folders/simulated-iaru" --contest iaru-hf \
  --logs 30 --seed 3 >/dev/null
python3 "$source_dir/bench/contest_simulator.py" "$folders/simulated-kansas" \
  --contest kansas-qso-party --logs 30 --seed 3 >/dev/null
# EDI logs, whatever their names, scored by the distances between locators.
cp -r "$source_dir/samples/iaru-vhf-2024" "$folders/vhf-sample"
python3 "$source_dir/bench/contest_simulator.py" "$folders/simulated-vhf" --contest vhf \
  --format edi --logs 30 --contacts-per-log 15 --seed 3 >/dev/null

# A folder whose listing sorts its own way on each system and in each locale: a station's log sent
# again (without its first contact) under a name with a hyphen, which Windows' order passes over,
# and a name with Polish letters and a space. The log sent again is written a minute after the
# first, so that it is the one that counts; every copy keeps the files' times.
#   again SOURCE TARGET SENT-AGAIN RENAMED NEW-NAME
again() {
  local source=$1 target=$2 log=$3 renamed=$4 name=$5
  local again=$folders/$target/${log%.*}-poprawiony.${log##*.}
  cp -r --preserve=timestamps "$folders/$source" "$folders/$target"
  awk '!(/^QSO:/ && !dropped) { print } /^QSO:/ && !dropped { dropped = 1 }' \
    "$folders/$target/$log" >"$again"
  touch -d "@$(($(stat -c %Y "$folders/$target/$log") + 60))" "$again"
  mv "$folders/$target/$renamed" "$folders/$target/$name"
}
again sample sample-again SP5ABC.cbr SP9XYZ.cbr 'SP9XYZ Łódź.cbr'
again simulated-generic simulated-generic-again AA4CS.log K5WP.cbr 'K5WP Łódź.cbr'
again sample sample-kyiv SP5ABC.cbr SP9XYZ.cbr 'SP9XYZ Київ.cbr'

# A definition refused at its line 3: a period that ends before it starts.
mkdir "$folders/bad-definition"
cat >"$folders/bad-definition/contest.toml" <<'TOML'
name = "Bad"
bands = ["80M"]
[[period]]
start = 2024-04-06T12:00:00Z
end = 2024-04-06T11:00:00Z
[qso]
sent = ["rst"]
received = ["rst"]
[field.rst]
pattern = '\d{3}'
TOML

# Each run: what it shows, the folder copied into the run's work folders as logs (- for none), the
# exit status both must give, the Windows locale, then logwer-score's arguments in the Linux form.
runs=(
  "the sample, SP DX Contest by name|sample|0|pl|--contest sp-dx-contest logs"
  "the sample, by path, in English, elsewhere|sample|0|en|--contest contests/sp-dx-contest.toml --lang en --out results/sp-dx logs"
  "a simulated SP DX Contest|simulated-spdx|0|en|--contest sp-dx-contest logs"
  "a simulated generic contest, a log sent again, Polish letters|simulated-generic-again|0|pl|--contest generic --lang en logs"
  "Polish letters on an English Windows|simulated-generic-again|0|en|--contest generic logs"
  "a log named in Cyrillic, on an English Windows|sample-kyiv|0|en|--contest sp-dx-contest logs"
  "a log named in Cyrillic, the check alone|sample-kyiv|1|pl|--check-only --contest sp-dx-contest logs"
  "a simulated IARU HF Championship|simulated-iaru|0|pl|--contest iaru-hf logs"
  "a simulated Kansas QSO Party|simulated-kansas|0|en|--contest kansas-qso-party --lang en logs"
  "the check alone, with findings|sample-again|1|pl|--check-only --contest sp-dx-contest logs"
  "the sample IARU Region 1 VHF Contest of EDI logs|vhf-sample|0|pl|--contest iaru-r1-vhf logs"
  "a simulated VHF contest of EDI logs|simulated-vhf|0|en|--contest iaru-r1-vhf --lang en logs"
  "the check of EDI logs alone, with findings|simulated-vhf|1|pl|--check-only --contest iaru-r1-vhf logs"
  "a missing folder|-|2|en|--contest generic none"
  "a bad definition|bad-definition|2|pl|--contest logs/contest.toml logs"
)
declare -A windows_locales=([pl]=pl_PL.UTF-8 [en]=C.UTF-8)

# What logwer-score.exe printed, with each path given put back in its Linux form and the console's
# CR LF as LF: normalised WINDOWS_OUTPUT INTO PATH...
normalised() {
  python3 - "$@" <<'PYTHON'
import sys

source, target, *paths = sys.argv[1:]
with open(source, "rb") as file:
    text = file.read().replace(b"\r\n", b"\n")
# The longest first, so that a path inside another is not put back on its own.
for path in sorted(paths, key=len, reverse=True):
    linux = path.encode()
    windows = linux.replace(b"/", b"\\")
    text = text.replace(windows + b"\\", linux + b"/").replace(windows, linux)
with open(target, "wb") as file:
    file.write(text)
PYTHON
}

# What a run must have written, so that the comparison compares something: the results, the
# reports alone with --check-only, nothing after an error.
#   written STATUS OUTPUT_FOLDER ERRORS
written() {
  local status=$1 output=$2 errors=$3
  case $status in
    0) [ -f "$output/results.csv" ] && [ -f "$output/results.html" ] &&
      [ -f "$output/crosscheck.json" ] && compgen -G "$output/*.txt" >/dev/null ;;
    1) [ ! -e "$output/results.csv" ] && compgen -G "$output/*.txt" >/dev/null ;;
    *) [ ! -e "$output" ] && [ -s "$errors" ] ;;
  esac
}

failures=0
run=0
for line in "${runs[@]}"; do
  run=$((run + 1))
  IFS='|' read -r label folder expected locale options <<<"$line"
  read -r -a words <<<"$options"
  windows_words=()
  paths=(logs)
  output=logs/_logwer_wyniki
  previous=
  for word in "${words[@]}"; do
    [ "$previous" = --out ] && output=$word
    if [[ "$word" == */* ]]; then
      paths+=("$word")
      word=${word//\//\\}
    fi
    windows_words+=("$word")
    previous=$word
  done

  for system in linux windows; do
    rm -rf "${work:?}/$system"
    mkdir -p "$work/$system/results"
    [ "$folder" = - ] || cp -r --preserve=timestamps "$folders/$folder" "$work/$system/logs"
    cp -r "$source_dir/contests" "$work/$system/contests"
  done

  linux_status=0
  (cd "$work/linux" && LC_ALL=C TZ=NST+3:30 "$linux_program" "${words[@]}") \
    >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
  windows_status=0
  (cd "$work/windows" && LOCPATH=$work/locales LC_ALL=${windows_locales[$locale]} \
    TZ=CHAST-12:45 wine "$windows_program" "${windows_words[@]}") \
    >"$work/windows.raw.out" 2>"$work/windows.raw.err" || windows_status=$?
  normalised "$work/windows.raw.out" "$work/windows.out" "${paths[@]}"
  normalised "$work/windows.raw.err" "$work/windows.err" "${paths[@]}"

  problems=()
  [ "$linux_status" = "$windows_status" ] ||
    problems+=("exit status $linux_status on Linux, $windows_status on Windows")
  [ "$linux_status" = "$expected" ] || problems+=("exit status $linux_status, not $expected")
  written "$expected" "$work/linux/$output" "$work/linux.err" ||
    problems+=("the Linux run did not write what it should, so nothing is compared")
  diff -r "$work/linux" "$work/windows" >"$work/outputs.diff" || problems+=("the outputs differ")
  cmp -s "$work/linux.out" "$work/windows.out" || problems+=("standard output differs")
  cmp -s "$work/linux.err" "$work/windows.err" || problems+=("standard error differs")

  if [ ${#problems[@]} -eq 0 ]; then
    echo "score parity $run: the same, status $linux_status: $label"
  else
    failures=$((failures + 1))
    echo "score parity $run FAILED ($label): ${problems[*]}" >&2
    head -c 4000 "$work/outputs.diff" >&2
    diff "$work/linux.out" "$work/windows.out" >&2 || true
    diff "$work/linux.err" "$work/windows.err" >&2 || true
  fi
done

exit $((failures > 0))
