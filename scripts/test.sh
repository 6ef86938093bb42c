#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the normal build, then the core library's tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1

echo "== build and test" >&2
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer" >&2
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVORA_GUI=OFF -DBREVORA_SANITIZE=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzz smoke run" >&2
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVORA_GUI=OFF -DBREVORA_TESTS=OFF -DBREVORA_FUZZ=ON "${launcher[@]}" >/dev/null
  cmake --build build-fuzz -j"$jobs"
  scripts/fuzz-smoke.sh build-fuzz
fi
