#!/usr/bin/env bash
# Renders the icon packaging/logwer.svg to the PNG sizes the package installs beside it
# (packaging/logwer-48.png, packaging/logwer-256.png), with Chromium, on a transparent ground.
#   tools/render-icon.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 48 256; do
  printf '<html><body style="margin:0"><img src="file://%s" width="%d" height="%d"></body></html>' \
    "$PWD/packaging/logwer.svg" "$size" "$size" >"$work/icon.html"
  # Root may run Chromium only without its sandbox.
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --default-background-color=00000000 --window-size="$size,$size" \
    --screenshot="$work/icon.png" "$work/icon.html" >/dev/null 2>&1
  mv "$work/icon.png" "packaging/logwer-$size.png"
done
echo "written: packaging/logwer-48.png packaging/logwer-256.png"
