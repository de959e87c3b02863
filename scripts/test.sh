#!/usr/bin/env bash
# Builds and runs the whole test suite: unit, store, window and end-to-end
# tests through CTest, then a short fixed run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
ctest --test-dir build --output-on-failure --parallel "${JOBS:-$(nproc)}"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
