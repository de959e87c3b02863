#!/usr/bin/env bash
# Checks that every C++ file is laid out as .clang-format says; with --fix
# rewrites the ones that are not. Exit 77 (a skip for CTest) without
# clang-format, except under CI=true.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $format ]]; then
  echo "check-style.sh: clang-format is not installed (sudo scripts/install-deps.sh --for-tests)"
  [[ ${CI:-} == true ]] && exit 1
  exit 77
fi
mapfile -d '' files < <(find store net tools ui tests bench packaging \
  -path tests/oracle/node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [[ ${1:-} == --fix ]]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! out=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
  grep -o '^[^:]*\.\(cpp\|h\)' <<<"$out" | sort -u | sed 's/^/not laid out by .clang-format: /'
  echo "check-style.sh: run scripts/check-style.sh --fix"
  exit 1
fi
