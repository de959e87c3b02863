#!/usr/bin/env bash
# Installs what Savorin needs to build and run on Debian 12; with --for-tests
# also what scripts/test.sh needs (the independent Jet readers, the test
# desktop, the fuzzers' clang, the package checks).
# Run as root (or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

for_tests=false
for arg in "$@"; do
  case $arg in
    --for-tests) for_tests=true ;;
    -h | --help)
      echo "usage: sudo scripts/install-deps.sh [--for-tests]"
      echo "  installs what building and running need; --for-tests adds what scripts/test.sh needs"
      exit 0 ;;
    *) echo "install-deps.sh: unknown argument $arg (try --help)" >&2; exit 2 ;;
  esac
done

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qtkeychain-qt6-dev libgl1-mesa-dev
  googletest libgtest-dev libbenchmark-dev
  libsqlite3-dev libzip-dev zlib1g-dev libexpat1-dev
  # lupdate and lrelease for translations/, and Qt's own translations
  qt6-l10n-tools qt6-translations-l10n
  # msgfmt for savorin-db's messages (tools/savorin-db/po)
  gettext
  # the program's Help and Website buttons open through it
  xdg-utils
)
test_packages=(
  # fuzzing the reader, and the clang build
  clang libclang-rt-14-dev clang-format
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
if $for_tests; then packages+=("${test_packages[@]}"); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if $for_tests; then
  # Node.js may come from elsewhere with its own npm; Debian's packages only when it is absent.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
$for_tests || exit 0

# mdb-reader, the second independent reader, pinned by tests/oracle/package-lock.json.
# Installed as the clone's owner, not as root: node_modules stays theirs to
# replace or clean.
owner=$(stat -c %U tests/oracle)
if [[ $(id -u) == 0 && $owner != root ]]; then
  home=$(getent passwd "$owner" | cut -d: -f6)
  (cd tests/oracle && runuser -u "$owner" -- env HOME="$home" \
    npm ci --no-audit --no-fund --loglevel=error)
else
  (cd tests/oracle && npm ci --no-audit --no-fund --loglevel=error)
fi
