#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR (configured with -DBREVORA_FUZZ=ON) for SECONDS
# each (15 by default: the short run of CI; give 300 or more for a real session),
# starting from the seeds in fuzz/corpus/<target>. New inputs go to a scratch folder,
# so the checked-in seeds stay as they are; an input that crashes, leaks, times out or
# meets undefined behaviour is kept as BUILD_DIR/fuzz/<target>-crash-* (or -leak-,
# -timeout-, -oom-). Fails at the first target that finds something.
#   scripts/fuzz-smoke.sh BUILD_DIR [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$(cd "${1:?usage: scripts/fuzz-smoke.sh BUILD_DIR [SECONDS]}" && pwd)"
seconds="${2:-15}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

for target in document_reader picture_store site_record jpeg_decoder eps_preview text_import; do
  binary="$build/fuzz/fuzz_$target"
  [ -x "$binary" ] || { echo "fuzz-smoke: $binary is missing" >&2; exit 1; }
  mkdir -p "$scratch/$target"
  echo "== fuzz $target for ${seconds}s" >&2
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/fuzz/$target-" -print_final_stats=1 \
    "$scratch/$target" "$root/fuzz/corpus/$target"
done
