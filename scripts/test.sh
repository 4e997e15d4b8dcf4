#!/usr/bin/env bash
# Builds Ulvet with AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan", in build-asan/) and
# runs every test with CTest, in parallel. Installs missing Debian packages first (see deps.sh).
# Extra arguments go to ctest, e.g. scripts/test.sh -R Engine
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset asan
cmake --build --preset asan --parallel "$jobs"
ctest --preset asan --output-on-failure -j "$jobs" "$@"
