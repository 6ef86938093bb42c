#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brevora with the example site.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/src/brevora ]; then
  # Made by the build from the files in examples/site (see examples/CMakeLists.txt).
  example=build/examples/site/example.bvd
  [ -f "$example" ] && exec build/src/brevora "$example"
  exec build/src/brevora
fi
exec build/src/brevora-cli --help
