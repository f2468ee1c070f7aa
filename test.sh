#!/usr/bin/env bash
# Builds and tests: ./test.sh [release | asan | tsan] [ctest options]
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ ${1:-} =~ ^(release|asan|tsan)$ ]]; then
  preset=$1
  shift
fi

scripts/install-packages.sh
cmake --preset "$preset" --log-level=WARNING
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
