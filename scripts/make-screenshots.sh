#!/usr/bin/env bash
# Remakes the pictures the README shows, from the example site (build/examples/site):
#   docs/window.png        the program's window with the example's home page, taken from
#                          the real program on a virtual screen (Xvfb, xdotool, ImageMagick)
#   docs/example-home.png  the example's home page as built and shown by headless Chromium
# Run it after the drawing of pages or the example changes:
#   scripts/make-screenshots.sh
# Needs a built tree (scripts/build.sh) and the packages of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
example="$root/build/examples/site/example.bvd"
for tool in build/src/brevora build/src/brevora-cli; do
  [ -x "$tool" ] || { echo "make-screenshots: $tool is missing; run scripts/build.sh" >&2; exit 1; }
done
[ -f "$example" ] || { echo "make-screenshots: $example is missing; run scripts/build.sh" >&2; exit 1; }
for tool in Xvfb xdotool import chromium; do
  command -v "$tool" >/dev/null || { echo "make-screenshots: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p docs "$work/home" "$work/site"
cp "$example" "$work/example.bvd"

# The published home page, at the page's size.
HOME="$work/home" build/src/brevora-cli build "$work/example.bvd" --site "$work/site" >/dev/null
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars \
  --force-device-scale-factor=1 --user-data-dir="$work/chromium" --window-size=800,600 \
  --screenshot="$root/docs/example-home.png" "file://$work/site/index.html" 2>/dev/null

# The window: the real program on a virtual screen of its own, with fresh preferences.
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp &
xvfb_pid=$!
sleep 2
DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 build/src/brevora "$work/example.bvd" &
app_pid=$!
# The command-line document opens 3 seconds after the window shows; its title then names
# the document. Without a window manager the window is given the screen's size by hand.
window=""
for _ in $(seq 1 60); do
  window="$(DISPLAY="$display" xdotool search --onlyvisible --name "^Brevora - " 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "make-screenshots: the program showed no document window" >&2; exit 1; }
DISPLAY="$display" xdotool windowmove "$window" 0 0 windowsize "$window" 1280 860
# Time for the HTML boxes, which Qt WebEngine renders after the page is drawn.
sleep 12
DISPLAY="$display" import -window root "$root/docs/window.png"
echo "wrote docs/window.png and docs/example-home.png"
