#!/usr/bin/env bash
# Builds the fuzz targets (the reader, the writer, the recipe readers) with clang's libFuzzer
# and sanitizers and runs each for a fixed time (seconds, default 60), seeded
# with the Access corpus ($SAVORIN_CORPUS or ../shared/corpus, when there) and
# tests/fuzz/seeds. BUILD_DIR picks the build folder (build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSAVORIN_FUZZ=ON -DSAVORIN_UI=OFF -DSAVORIN_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
shopt -s nullglob
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work=$(mktemp -d)
  if [[ $name == fuzz_recipes || $name == fuzz_imports ]]; then cp tests/recipe_io/data/* "$work"/; else cp "${SAVORIN_CORPUS:-../shared/corpus}"/*.mdb "$work"/ 2>/dev/null || true; fi
  cp tests/fuzz/seeds/"$name"/* "$work"/ 2>/dev/null || true
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
