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
# Test data kept outside the repository: one line for each that is missing.
missing() {  # VARIABLE FOLDER-UNDER-../shared WHAT
  [ -d "${!1:-../shared/$2}" ] && return
  echo "test.sh: $3 is missing (set $1, or put it at ../shared/$2): the tests that need it" \
    "are skipped, or fail under CI=true; see the README's Tests"
}
missing SAVORIN_CORPUS corpus "the Access corpus"
missing SAVORIN_JACKCESS jackcess "Jackcess's jetjudge"
ctest --test-dir build --output-on-failure --parallel "${JOBS:-$(nproc)}"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
