#!/usr/bin/env bash
# Times the site upload against lftp's "mirror --reverse" of the same site folder to
# the same local FTP server (see bench/site_upload_bench.cpp). Installs lftp from
# Debian when it is missing, builds the benchmark into build-bench/ and runs it.
# Extra arguments go to the benchmark program (--benchmark_filter=/0/ ...).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v lftp >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends lftp
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVORA_GUI=OFF -DBREVORA_TESTS=OFF \
  -DBREVORA_BENCH=ON >/dev/null
cmake --build build-bench --target bench_site_upload_bench
exec build-bench/bench/bench_site_upload_bench "$@"
