#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts the sources mark:
# new texts come in unfinished (the translation check fails until they are
# translated), vanished ones are dropped. Run after changing a marked text.
#   scripts/update-translations.sh [ts files...]   (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt 6's own, before a lupdate on PATH that may be Qt 5's (qtchooser).
lupdate=/usr/lib/qt6/bin/lupdate
[[ -x $lupdate ]] || lupdate=$(command -v lupdate6 || command -v lupdate)
ts=("$@")
((${#ts[@]})) || ts=(translations/savorin_*.ts)
# tx() is language::tx, a translate() that gives std::string.
"$lupdate" -silent -no-obsolete -locations none -tr-function-alias translate+=tx \
  -I . -extensions cpp,h ui/main ui/controls ui/frame tools/savorin-db -ts "${ts[@]}"
