#!/usr/bin/env bash
# Builds Ulvet (preset "default", in build/) and runs the app headless with the runner ulvet-run. Without
# arguments the runner plays its default scenario; every argument is passed to the runner, for example
#   scripts/run.sh --json            the default scenario as JSON lines
#   scripts/run.sh my-script.txt     a script of taps, typing and waits
#   scripts/run.sh -                 a script typed on standard input
# Installs missing Debian packages first (see deps.sh).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh

cmake --preset default
# Only the runner and what it needs (the app, the engine, the package): the tests are test.sh's job.
cmake --build --preset default --parallel "$(nproc 2>/dev/null || echo 2)" --target ulvet-run
exec build/tools/ulvet-run/ulvet-run "$@"
