#!/usr/bin/env bash
# Builds and runs the whole test suite: unit, store, window and end-to-end
# tests through CTest, then a short fixed run of each fuzz target
# (FUZZ_SECONDS each, 60 unless set; 0 skips fuzzing). What the tests need
# beyond the build is installed by `sudo scripts/install-deps.sh --for-tests`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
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
# Tools the tests use beyond the build: one line naming those not installed.
absent=()
for tool in mdb-export:mdbtools java:openjdk-17-jre-headless node:nodejs Xvfb:xvfb \
  xdotool:xdotool dbus-daemon:dbus-x11 lintian:lintian clang++:clang; do
  command -v "${tool%%:*}" >/dev/null || absent+=("${tool#*:}")
done
[ -d tests/oracle/node_modules ] || absent+=("mdb-reader (tests/oracle/node_modules)")
if ((${#absent[@]})); then
  echo "test.sh: not installed: ${absent[*]}; the tests that need them are skipped." \
    "Install them with: sudo scripts/install-deps.sh --for-tests"
fi
# A private session bus for the run, ended with it: without one, the
# programs under test would start buses and accessibility daemons that
# outlive the tests.
bus=()
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  bus=(dbus-run-session --)
fi
"${bus[@]}" ctest --test-dir build --output-on-failure --parallel "${JOBS:-$(nproc)}"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
