#!/usr/bin/env bash
# Checks the sources' format (scripts/format.sh --check), then builds Ulvet with AddressSanitizer and
# UndefinedBehaviorSanitizer (preset "asan", in build-asan/) and runs every test with CTest, in
# parallel; then builds the optimised "release" preset (build-release/), whose compiler reports differ,
# and runs the tests there too. Installs missing Debian packages first (see deps.sh). Extra arguments
# go to both ctest runs, e.g. scripts/test.sh -R Engine
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh
# A source that is not formatted fails at once, before the builds.
bash scripts/format.sh --check

# ULVET_JOBS caps the parallel jobs, for a machine that builds several trees at once.
jobs=${ULVET_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset asan
cmake --build --preset asan --parallel "$jobs"
ctest --preset asan --output-on-failure -j "$jobs" "$@"

cmake --preset release
cmake --build --preset release --parallel "$jobs"
ctest --preset release --output-on-failure -j "$jobs" "$@"
