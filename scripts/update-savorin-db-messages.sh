#!/usr/bin/env bash
# Brings tools/savorin-db/po/*.po up to date with the messages savorin-db
# marks (i18n, i18np, N_, expect_arguments' text, every help text of
# command_help.h, the engine's texts of ui/main/engine_texts.cpp, the import report's of
# ui/main/import_report_words.cpp, the shopping list's words of ui/main/shopping_list_words.cpp): new messages come in untranslated (the check fails until
# they are translated), vanished ones are dropped. Run after changing one.
#   scripts/update-savorin-db-messages.sh            updates every .po
#   scripts/update-savorin-db-messages.sh --pot OUT  writes the template alone
set -euo pipefail
cd "$(dirname "$0")/.."
out=
if [[ ${1:-} == --pot ]]; then out=$2; fi
pot=$(mktemp --suffix=.pot)
trap 'rm -f "$pot"' EXIT
common=(--language=C++ --from-code=UTF-8 --no-location --sort-output --no-wrap
        --package-name=savorin-db --output="$pot")
xgettext "${common[@]}" --keyword= --keyword=i18n:1 --keyword=i18np:1,2 --keyword=N_ \
  --keyword=expect_arguments:4 tools/savorin-db/*.cpp
xgettext "${common[@]}" --join-existing --extract-all tools/savorin-db/command_help.h
# Texts listed for the window's translations, which savorin-db writes too.
xgettext "${common[@]}" --join-existing --keyword= --keyword=QT_TRANSLATE_NOOP:2 \
  ui/main/engine_texts.cpp ui/main/import_report_words.cpp ui/main/shopping_list_words.cpp
if [[ -n $out ]]; then
  cp "$pot" "$out"
  exit 0
fi
for po in tools/savorin-db/po/*.po; do
  msgmerge --quiet --update --backup=none --no-location --sort-output --no-wrap \
    --no-fuzzy-matching "$po" "$pot"
  # msgmerge keeps what vanished as #~ entries; drop them.
  msgattrib --no-obsolete --no-wrap --output-file="$po" "$po"
done
