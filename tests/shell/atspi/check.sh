#!/usr/bin/env bash
# What a screen reader hears of the window: starts the accessibility bus, opens a document
# in the real program, selects its boxes with Tab and asks the accessibility tree (through
# pyatspi, as Orca does) about the palettes and the selected box. Run inside Xvfb and a
# D-Bus session: xvfb-run -a dbus-run-session -- check.sh BREVORA DOCUMENT
set -euo pipefail
program="$1"
document="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  sleep 0.5
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & pids+=($!)
sleep 1
/usr/libexec/at-spi2-registryd >/dev/null 2>&1 & pids+=($!)
cp "$document" "$work/site.bvd"
HOME="$work" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=xcb \
  "$program" "$work/site.bvd" >"$work/program.log" 2>&1 & pids+=($!)
# /usr/bin/python3 is Debian's, which has python3-pyatspi.
/usr/bin/python3 "$here/probe.py"
