#!/usr/bin/env bash
# Configures and builds Brevora into build/ (the desktop program, brevora-cli and the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, when it is installed, makes a second build of unchanged sources nearly free.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
