#!/usr/bin/env bash
# Renders results.html of the sample SP DX Contest (samples/sp-dx-2024) in headless Chromium to
# docs/images/results-page.png, the picture the README shows.
#   tools/render-results.sh [BUILD_DIR]     (default: build)
# Needs chromium and hamradio-files beside the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target logwer-score
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/src/score_cli/logwer-score" --contest sp-dx-contest --out "$work/results" \
  samples/sp-dx-2024 >/dev/null
mkdir -p docs/images
# A profile of its own, so that nothing of the user's browser is read or written.
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
  --window-size=1120,920 --screenshot="$PWD/docs/images/results-page.png" \
  "file://$work/results/results.html" 2>/dev/null
echo "written: docs/images/results-page.png"
