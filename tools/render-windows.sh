#!/usr/bin/env bash
# Renders the main window and the folder window to docs/images/*.png, in a virtual X server when
# xvfb-run is there and on Qt's offscreen platform otherwise.
#   tools/render-windows.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target logwer-render-windows
mkdir -p docs/images
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/src/ui/logwer-render-windows" docs/images
else
  QT_QPA_PLATFORM=offscreen "$build/src/ui/logwer-render-windows" docs/images
fi
echo "written: docs/images/main-window.png docs/images/folder-window.png"
