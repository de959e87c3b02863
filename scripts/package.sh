#!/usr/bin/env bash
# Makes the Debian package build/packages/savorin_VERSION_amd64.deb from the
# build in ./build (built first if needed; what is built already is reused)
# and prints its path. Install it with: sudo apt install ./build/packages/savorin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# Reproducible: the package's dates are the last commit's (or the
# changelog's), so the same sources make the same bytes.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y packaging/changelog)
  export SOURCE_DATE_EPOCH
fi
scripts/build.sh "$@"
rm -f build/packages/savorin_*.deb
if ! said=$(cd build && cpack -G DEB 2>&1); then
  echo "$said" >&2
  exit 1
fi
ls build/packages/savorin_*_amd64.deb
