#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR (configured with -DBREVORA_FUZZ=ON) for a short
# time, starting from the seeds in fuzz/corpus/<target>. New inputs go to a scratch
# folder, so the checked-in seeds stay as they are; inputs that crash are kept in
# BUILD_DIR/fuzz/. Fails when a target finds a crash.
#   scripts/fuzz-smoke.sh BUILD_DIR [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$(cd "${1:?usage: scripts/fuzz-smoke.sh BUILD_DIR [SECONDS]}" && pwd)"
seconds="${2:-20}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

for target in document_reader picture_store; do
  binary="$build/fuzz/fuzz_$target"
  [ -x "$binary" ] || { echo "fuzz-smoke: $binary is missing" >&2; exit 1; }
  mkdir -p "$scratch/$target"
  echo "== fuzz $target for ${seconds}s" >&2
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/fuzz/$target-" -print_final_stats=1 \
    "$scratch/$target" "$root/fuzz/corpus/$target"
done
