#!/usr/bin/env bash
# Installs everything Savorin needs to build, run and test on Debian 12.
# Run as root (or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qtkeychain-qt6-dev libgl1-mesa-dev
  googletest libgtest-dev libbenchmark-dev
  libzip-dev zlib1g-dev libexpat1-dev
  # fuzzing the reader
  clang libclang-rt-14-dev
  # independent Jet readers and the test desktop
  mdbtools
  openjdk-17-jre-headless
  xvfb xdotool openbox x11-utils imagemagick poppler-utils
  cups cups-client cups-bsd
  python3 python3-pyatspi at-spi2-core dbus-x11
  fonts-liberation2 fonts-noto-cjk
  # the Debian package (scripts/package.sh) and its checks
  dpkg-dev file desktop-file-utils appstream lintian
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere with its own npm; Debian's packages only when it is absent.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# mdb-reader, the second independent reader, pinned by tests/oracle/package-lock.json.
(cd tests/oracle && npm ci --no-audit --no-fund --loglevel=error)
