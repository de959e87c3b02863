#!/usr/bin/env bash
# Makes the Debian package build/packages/savorin_VERSION_amd64.deb from the
# build in ./build (built first if needed; what is built already is reused)
# and prints its path. Install it with: sudo apt install ./build/packages/savorin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh "$@"
rm -f build/packages/savorin_*.deb
if ! said=$(cd build && cpack -G DEB 2>&1); then
  echo "$said" >&2
  exit 1
fi
ls build/packages/savorin_*_amd64.deb
