#!/usr/bin/env bash
# Renders the form of logwer-robot and a receipt of the sample log DL1ABC.cbr in headless Chromium
# to docs/images/robot-form.png and docs/images/robot-receipt.png, the pictures the README shows.
#   tools/render-robot.sh [BUILD_DIR]     (default: build)
# Needs chromium, python3-websocket and hamradio-files beside the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target logwer-robot
PYTHONDONTWRITEBYTECODE=1 python3 tests/robot/receipt_in_browser.py \
  "$build/src/robot/logwer-robot" samples/sp-dx-2024/DL1ABC.cbr --screenshots docs/images
echo "written: docs/images/robot-form.png docs/images/robot-receipt.png"
