#!/usr/bin/env bash
# Times the SFTP upload against OpenSSH's "sftp -b" sending the same files to the same
# local sshd (see bench/sftp_upload_bench.cpp; sshd needs root). Builds the benchmark
# into build-bench/ and runs it; extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVORA_GUI=OFF -DBREVORA_TESTS=OFF \
  -DBREVORA_BENCH=ON >/dev/null
cmake --build build-bench --target bench_sftp_upload_bench
exec build-bench/bench/bench_sftp_upload_bench "$@"
