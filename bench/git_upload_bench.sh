#!/usr/bin/env bash
# Times the Git upload against "git add -A && git commit -q && git push -q" of the same
# tree to the same server (a file:// repository, and one served by a local sshd; see
# bench/git_upload_bench.cpp; sshd needs root). Builds the benchmark into build-bench/
# and runs it; extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVORA_GUI=OFF -DBREVORA_TESTS=OFF \
  -DBREVORA_BENCH=ON >/dev/null
cmake --build build-bench --target bench_git_upload_bench
exec build-bench/bench/bench_git_upload_bench "$@"
