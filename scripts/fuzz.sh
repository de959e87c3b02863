#!/usr/bin/env bash
# Builds the fuzz targets (the reader and the writer, the recipe readers, the
# ingredient reader, the shopping list) with clang's libFuzzer and sanitizers
# and runs each for a fixed time (seconds, default 60; 0 skips fuzzing), seeded
# with the Access corpus ($SAVORIN_CORPUS or ../shared/corpus, when there) and
# tests/fuzz/seeds. BUILD_DIR picks the build folder (build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: the time is a whole number of seconds, not \"$seconds\"" >&2
  exit 2
fi
if ((seconds == 0)); then
  echo "fuzz: skipped (0 seconds)"
  exit 0
fi
build=${BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSAVORIN_FUZZ=ON -DSAVORIN_UI=OFF -DSAVORIN_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
shopt -s nullglob
# The seed folder goes with the run, however it ends.
work=""
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work=$(mktemp -d)
  if [[ $name == fuzz_recipes || $name == fuzz_imports ]]; then cp tests/recipe_io/data/* "$work"/
  elif [[ $name == fuzz_ingredients || $name == fuzz_shopping ]]; then :  # their own seeds alone
  else cp "${SAVORIN_CORPUS:-../shared/corpus}"/*.mdb "$work"/ 2>/dev/null || true; fi
  cp tests/fuzz/seeds/"$name"/* "$work"/ 2>/dev/null || true
  if [[ $name == fuzz_recipes ]]; then
    # Long runs that once cost far more than their size (made here, not kept).
    repeated() { head -c 600000 < <(yes "$1" | tr -d '\n'); }
    repeated '&' > "$work"/ampersands.html
    repeated '<b' > "$work"/unclosed-tags.html
    { printf '['; repeated '0,'; printf '0]'; } > "$work"/zeros.json
  fi
  echo "fuzz: $name for ${seconds}s"
  # Per input: a time and a memory bound, so that input whose cost grows far
  # beyond its size fails the run.
  "$target" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
