#!/usr/bin/env bash
# Time from the program's start to its document window on the screen, with the example
# site named on the command line, against the time a minimal Qt program (built here) takes
# to show a plain main window of the same size: both under one virtual screen (Xvfb), in
# alternating runs, medians printed with their ratio. The window counts as shown when the
# X server lists it with its title ("Brevora - [example.bvd]"; "floor" for the reference).
# Needs the normal build in build/ (scripts/build.sh). Usage: bench/start_time.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"
for tool in build/src/brevora build/examples/site/example.bvd; do
  [ -e "$tool" ] || { echo "start_time: $tool is missing; run scripts/build.sh first" >&2; exit 2; }
done
for tool in Xvfb xdotool g++ pkg-config; do
  command -v "$tool" >/dev/null || { echo "start_time: $tool is missing (scripts/setup.sh)" >&2; exit 2; }
done

work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The reference: a plain QMainWindow, maximised as the program's is.
cat > "$work/floor.cpp" <<'CPP'
#include <QApplication>
#include <QMainWindow>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("floor");
    window.resize(1280, 860);
    window.showMaximized();
    return app.exec();
}
CPP
g++ -std=c++20 -fPIC -O2 "$work/floor.cpp" -o "$work/floor" $(pkg-config --cflags --libs Qt6Widgets)

Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Seconds from starting the command until a window titled $1 exists.
time_to_window() {
  local title="$1"; shift
  local start end
  start=$(date +%s%N)
  "$@" >"$work/last.log" 2>&1 &
  local pid=$!
  local found=""
  for _ in $(seq 1000); do
    if xdotool search --name "$title" >/dev/null 2>&1; then found=1; break; fi
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The next run starts on a screen without this window.
  for _ in $(seq 200); do xdotool search --name "$title" >/dev/null 2>&1 || break; sleep 0.01; done
  if [ -n "$found" ]; then echo $(( (end - start) / 1000000 )); else echo "start_time: no window '$title' appeared:" >&2; head -3 "$work/last.log" >&2; fi
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

program=(); floor=()
for _ in $(seq "$runs"); do
  t="$(time_to_window 'example.bvd' build/src/brevora build/examples/site/example.bvd)"; [ -n "$t" ] && program+=("$t")
  t="$(time_to_window '^floor$' "$work/floor")"; [ -n "$t" ] && floor+=("$t")
done
[ ${#program[@]} -gt 0 ] && [ ${#floor[@]} -gt 0 ] || { echo "start_time: no run completed" >&2; exit 1; }
p=$(printf '%s\n' "${program[@]}" | median)
f=$(printf '%s\n' "${floor[@]}" | median)
echo "document window shown: median ${p} ms over ${#program[@]} runs (${program[*]})"
echo "plain Qt main window:  median ${f} ms (${floor[*]})"
awk -v p="$p" -v f="$f" 'BEGIN { printf "ratio: %.2fx the floor (goal: at most 1000 ms and 3x)\n", p / f }'
