#!/bin/bash
# Runs the Linux logwer-check and logwer-check.exe (under wine) over copies of the same folder with
# the same criteria, and requires the same _logwer.txt byte for byte, the same exit status and the
# same lines on standard output (the Windows console's CR LF taken as LF).
#   report_parity.sh LINUX_PROGRAM WINDOWS_PROGRAM WORK_FOLDER
# The wine environment (WINEPREFIX, a running wine server) is the caller's.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LINUX_PROGRAM WINDOWS_PROGRAM WORK_FOLDER" >&2
  exit 2
fi
linux_program=$(realpath "$1")
windows_program=$(realpath "$2")
work=$(realpath -m "$3")

rm -rf "$work"
mkdir -p "$work/folder"
cd "$work/folder"

good='QSO: 3512 CW 2007-10-01 1502 SP1AAA 599 AB12 SP2BBB 599 015'
bad_date='QSO: 3512 CW 2007-10-02 1502 SP1AAA 599 AB12 SP2BBB 599 015'
bad_band='QSO: 7012 CW 2007-10-01 1503 SP1AAA 599 AB12 SP2BBB 599 015'
bad_time='QSO: 3512 CW 2007-10-01 1700 SP1AAA 599 AB12 SP2BBB 599 015'
bad_report='QSO: 3512 CW 2007-10-01 1504 SP1AAA 5x9 AB12 SP2BBB 599 015'
bad_group='QSO: 3512 CW 2007-10-01 1505 SP1AAA 599 ABCD SP2BBB 599 XY'

# Text as UTF-16 with its byte-order mark: le or be.
utf16() {
  local order=$1 text=$2
  if [ "$order" = le ]; then
    printf '\xFF\xFE'
    printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE
  else
    printf '\xFE\xFF'
    printf '%s' "$text" | iconv -f UTF-8 -t UTF-16BE
  fi
}

printf 'START-OF-LOG: 3.0\r\nCALLSIGN: SP1AAA\r\n%s\r\n%s\r\n%s\r\n%s\r\nEND-OF-LOG:\r\n' \
  "$good" "$good" "$bad_date" "$bad_band" >A.cbr
printf '%s\r\n%s\r\n' "$good" "$good" >b.LOG
printf '%s\n%s\n' "$good" "$bad_time" >c.log
printf '%s\r%s\r' "$good" "$bad_band" >d.log
printf '%s\r\n\x1A%s\r\n' "$good" "$bad_date" >e.log
utf16 le "$good"$'\r\n'"QSO: 3512 CW 2007-10-01 1506 SPłAAA 5x9 ĄĘ SP2BBB 599 015"$'\r\n' >f.log
utf16 be "QSO: 3512 CW 2007-10-01 1507 SP€AAA 599 AB12 SP2BBB 599 015 ☺"$'\r\n' >g.cbr
printf 'QSO: 3512 CW 2007-10-01 1508 SP\xB3AAA 599 \xA5\xB9 SP2BBB 599 015\r\n%s\r\n' \
  "$bad_group" >h.log
printf '%s\r\n%s' "$good" "$bad_report" >i.log
: >j.log
printf 'QSO: 3512\tCW 2007-10-01 1509 SP1AAA 599 AB12 SP2BBB 599 015\r\n' >k.log
printf '%s\r\n%s\r\n' "$good" "$bad_date" >RESULTS.LOG
printf '%s   \r\n' "$bad_band" >Zeta.log
printf '%s\r\n' "$bad_report" >10.log
printf '%s\r\n' "$bad_group" >9.log
printf '%s\r\n' "$bad_date" >notes.txt
printf '%s\r\n' "$bad_date" >x.log.bak
mkdir sub.log

# A settings file of the Windows program: Windows-1250, CR LF, no date (whose format is the
# locale's on each system).
printf '[Kryteria]\r\nData=0\r\nCzas=1\r\nPasmo=1\r\nRaporty=0\r\nGrupa nadawana=1\r\nGrupa odebrana=1\r\n[Grupa nadawana]\r\nCyfry=0\r\nLitery=1\r\nCyfry/Litery=0\r\n[Grupa odebrana]\r\nCyfry=1\r\n[Parametry]\r\nPocz\xB9tek=1502\r\nKoniec=1507\r\n160M=0\r\n80M=1\r\n40M=1\r\n' \
  >"$work/logwer.ini"

criteria=(
  ""
  "--rules date,time --date 2009-01-04 --start 0000 --end 2359"
  "--rules band,sent-group,received-group --bands 160M,80m,40M --sent-kind digits --received-kind letters"
  "--rules reports,sent-group --sent-kind none"
  "--rules none"
  "--settings=$work/logwer.ini"
)

failures=0
run=0
for options in "${criteria[@]}"; do
  run=$((run + 1))
  for system in linux windows; do
    rm -rf "$work/$system"
    cp -a "$work/folder" "$work/$system"
  done
  read -r -a words <<<"$options"
  if [[ "$options" != *--settings* ]]; then
    words+=("--settings=$work/no-such-logwer.ini")
  fi
  windows_words=()
  for word in "${words[@]}"; do
    if [[ "$word" == --settings=* ]]; then
      word="--settings=$(winepath -w "${word#--settings=}")"
    fi
    windows_words+=("$word")
  done

  linux_status=0
  (cd "$work" && LC_ALL=C "$linux_program" "${words[@]}" "$work/linux") \
    >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
  windows_status=0
  (cd "$work" && wine "$windows_program" "${windows_words[@]}" "$(winepath -w "$work/windows")") \
    >"$work/windows.out" 2>"$work/windows.err" || windows_status=$?
  tr -d '\r' <"$work/windows.out" >"$work/windows.lf.out"

  problems=()
  [ "$linux_status" = "$windows_status" ] ||
    problems+=("exit status $linux_status on Linux, $windows_status on Windows")
  cmp -s "$work/linux/_logwer.txt" "$work/windows/_logwer.txt" ||
    problems+=("the reports differ")
  cmp -s "$work/linux.out" "$work/windows.lf.out" || problems+=("standard output differs")
  if [ ! -s "$work/linux/_logwer.txt" ] && [ "$options" != "--rules none" ]; then
    problems+=("the Linux report is empty, so the run compares nothing")
  fi

  if [ ${#problems[@]} -eq 0 ]; then
    echo "report parity $run: same report ($(wc -c <"$work/linux/_logwer.txt") bytes), status $linux_status: ${options:-initial criteria}"
  else
    failures=$((failures + 1))
    echo "report parity $run FAILED (${options:-initial criteria}): ${problems[*]}" >&2
    diff <(od -c "$work/linux/_logwer.txt") <(od -c "$work/windows/_logwer.txt") >&2 || true
    diff "$work/linux.out" "$work/windows.lf.out" >&2 || true
    cat "$work/linux.err" "$work/windows.err" >&2
  fi
done

exit $((failures > 0))
