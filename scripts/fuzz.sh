#!/usr/bin/env bash
# Runs each fuzz target of tests/fuzz for a while: the definition reader, the whole-log reader and
# the pattern compiler, built by clang with libFuzzer under AddressSanitizer and UBSan.
#   scripts/fuzz.sh [SECONDS [BUILD_DIR]]     (default 20 seconds each, build-test/fuzz)
# Each starts from the shipped definitions, the sample logs or a few patterns, and keeps what it
# finds in BUILD_DIR/corpus/TARGET for the next run. Exits with 1, leaving the input that failed
# in BUILD_DIR (crash-*, leak-*, timeout-*), when a target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build-test/fuzz}
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLOGWER_FUZZ=ON -DLOGWER_BUILD_UI=OFF -DLOGWER_BUILD_ROBOT=OFF -DLOGWER_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_definition_reader fuzz_whole_log_reader \
  fuzz_field_pattern

declare -A seeds=(
  [fuzz_definition_reader]="contests"
  [fuzz_whole_log_reader]="samples/sp-contest-2009 samples/sp-dx-2024"
  [fuzz_field_pattern]="tests/fuzz/patterns"
)
for target in fuzz_definition_reader fuzz_whole_log_reader fuzz_field_pattern; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  for folder in ${seeds[$target]}; do
    find "$folder" -maxdepth 1 -type f \( -name '*.toml' -o -name '*.cbr' -o -name '*.log' \
      -o -path 'tests/fuzz/patterns/*' \) -exec cp -n {} "$corpus/" \;
  done
  if [ "$target" = fuzz_whole_log_reader ]; then
    # The first byte picks the definition: 5 the VHF one (the third of three), for the EDI logs.
    for log in samples/iaru-vhf-2024/*.edi samples/iaru-vhf-2024/*.log; do
      [ -e "$corpus/vhf-${log##*/}" ] || { printf '\005'; cat "$log"; } >"$corpus/vhf-${log##*/}"
    done
  fi
  echo "== $target, $seconds s"
  (cd "$build" && "./tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "corpus/$target" 2>"$target.log") || {
    tail -n 40 "$build/$target.log" >&2
    echo "fuzz.sh: $target failed; its input is in $build" >&2
    exit 1
  }
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$build/$target.log" || true
done
