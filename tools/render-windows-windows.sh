#!/usr/bin/env bash
# Renders the Windows program's two windows under wine to docs/images/windows-*.png: in a virtual
# X server, in a desktop that wine draws itself (frames and title bars included), with a wine
# prefix of its own.
#   tools/render-windows-windows.sh [BUILD_DIR]     (default: build-win, a Windows build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-win}")
if [ -z "${LOGWER_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env LOGWER_IN_XVFB=1 bash "$0" "$@"
fi
cmake --build "$build" --target logwer-render-windows
export WINEPREFIX=$build/render-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wineboot -i >/dev/null 2>&1
# Title-bar buttons are drawn with the Marlett font, which wine ships apart (fonts-wine) and does
# not always find: put it where the system keeps its fonts, when it is installed.
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
wine explorer /desktop=logwer,1024x768 "$build/src/winui/logwer-render-windows.exe" \
  "$(winepath -w "$work")"
mkdir -p docs/images
for window in main-window folder-window; do
  python3 tools/bmp-to-png.py "$work/$window.bmp" "docs/images/windows-$window.png"
done
echo "written: docs/images/windows-main-window.png docs/images/windows-folder-window.png"
