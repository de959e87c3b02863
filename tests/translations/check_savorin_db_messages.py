#!/usr/bin/env python3
"""Fails when savorin-db's messages are not all translated: a message the
sources mark that a .po file lacks (xgettext into a temporary template), or
one it holds that the sources no longer mark, an entry empty or fuzzy, a
translation whose placeholders (%1, %s, ...) differ from the English, a help
text whose example line lost its translated "Example: ", or a line of a laid
out text (the general help) wider than the English text's widest."""
import ast
import re
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
PLACEHOLDER = re.compile(r"%(?:\d|[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z)?[sdiufxXcp%])")


def entries(path):
    """(msgid, msgid_plural or None, [msgstr...], flags) of each entry but the header."""
    found, entry, field, flags = [], None, None, ""
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("#~"):
            found.append(({"msgid": "obsolete " + line[2:].strip()}, "#~"))
            continue
        if line.startswith("#,"):
            flags += line[2:]
            continue
        match = re.match(r'^(msgid|msgid_plural|msgstr(?:\[\d+\])?) (".*")$', line)
        if match:
            if match.group(1) == "msgid":
                entry = {}
                found.append((entry, flags))
                flags = ""
            field = match.group(1)
            entry[field] = ast.literal_eval(match.group(2))
        elif line.startswith('"') and entry is not None:
            entry[field] += ast.literal_eval(line)
    for entry, flags in found:
        if entry.get("msgid") == "":
            continue
        strings = [entry[k] for k in sorted(entry) if k.startswith("msgstr")]
        yield entry["msgid"], entry.get("msgid_plural"), strings, flags


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def widest(text):
    return max(len(line) for line in text.split("\n"))


def problems(po, example):
    for msgid, plural, strings, flags in entries(po):
        where = f"{po.name}: {msgid[:60]!r}"
        if flags == "#~":
            yield f"{po.name}: an obsolete entry is left: {msgid[:60]!r}"
            continue
        if "fuzzy" in flags:
            yield f"{where}: fuzzy"
        if not strings or any(not s.strip() for s in strings):
            yield f"{where}: not translated"
            continue
        english = [msgid] + [plural] * (len(strings) - 1) if plural else [msgid]
        for source, text in zip(english, strings):
            if placeholders(source) != placeholders(text):
                yield f"{where}: the placeholders differ in {text[:60]!r}"
        text = strings[0]
        if "\nExample: " in msgid and example and f"\n{example}" not in text:
            yield f"{where}: the example does not begin with {example!r}"
        # Single line breaks: laid out as printed (help paragraphs are wrapped).
        if re.search(r"[^\n]\n[^\n]", msgid) and widest(text) > widest(msgid):
            yield f"{where}: a line is wider than the English text's widest"


def main():
    pos = sorted((SOURCE / "tools/savorin-db/po").glob("*.po"))
    if not pos:
        print("no .po files found", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        pot = Path(tmp) / "savorin-db.pot"
        subprocess.run([str(SOURCE / "scripts/update-savorin-db-messages.sh"), "--pot", str(pot)],
                       check=True, capture_output=True)
        marked = {(m, p) for m, p, _, _ in entries(pot)}
    found = []
    for po in pos:
        held = {(m, p): s for m, p, s, f in entries(po) if f != "#~"}
        example = next((s[0] for (m, _), s in held.items() if m == "Example: "), "")
        found += [f"{po.name}: {m[:60]!r} is not in the file" for m, p in marked - held.keys()]
        found += [f"{po.name}: {m[:60]!r} is no longer marked" for m, p in held.keys() - marked]
        found += list(problems(po, example))
    for problem in found:
        print(problem)
    if found:
        print("Translate these (scripts/update-savorin-db-messages.sh brings new messages in).")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
