#!/usr/bin/env bash
# Renders the icon packaging/logwer.svg to the PNG sizes the package installs beside it
# (packaging/logwer-48.png, packaging/logwer-256.png), with Chromium, on a transparent ground, and
# to the icon of logwer.exe (packaging/logwer.ico: 16, 32, 48 and 256 pixels).
#   tools/render-icon.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 32 48 256; do
  printf '<html><body style="margin:0"><img src="file://%s" width="%d" height="%d"></body></html>' \
    "$PWD/packaging/logwer.svg" "$size" "$size" >"$work/icon.html"
  # Root may run Chromium only without its sandbox.
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --default-background-color=00000000 --window-size="$size,$size" \
    --screenshot="$work/icon.png" "$work/icon.html" >/dev/null 2>&1
  mv "$work/icon.png" "$work/logwer-$size.png"
done
cp "$work/logwer-48.png" "$work/logwer-256.png" packaging/
python3 tools/pack-ico.py packaging/logwer.ico "$work"/logwer-{16,32,48,256}.png
echo "written: packaging/logwer-48.png packaging/logwer-256.png packaging/logwer.ico"
