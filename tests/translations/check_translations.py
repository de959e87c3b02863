#!/usr/bin/env python3
"""Fails when a translation is not finished: a marked text missing from a
.ts file (lupdate run on a copy finds it), an entry unfinished or empty, or a
translation whose %1 arguments, line breaks or accelerator differ from the
English text's."""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
ARGUMENT = re.compile(r"%\d")


def text_of(element):
    """The element's text with the control characters lupdate writes as <byte>."""
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            text += chr(int(child.get("value").lstrip("x"), 16))
        text += child.tail or ""
    return text


def entries(ts):
    root = ET.parse(ts).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, text_of(message.find("source")), message.find("translation")


def problems(ts):
    for context, source, translation in entries(ts):
        where = f"{ts.name}: {context}: {source!r}"
        text = text_of(translation)
        kind = translation.get("type") if translation is not None else "missing"
        if kind in ("unfinished", "vanished", "obsolete", "missing") or not text.strip():
            yield f"{where}: not translated ({kind or 'empty'})"
            continue
        if set(ARGUMENT.findall(source)) != set(ARGUMENT.findall(text)):
            yield f"{where}: the arguments differ in {text!r}"
        if source.count("\r\n") != text.count("\r\n"):
            yield f"{where}: the line breaks differ in {text!r}"
        if ("&" in source.replace("&&", "")) != ("&" in text.replace("&&", "")):
            yield f"{where}: the accelerator differs in {text!r}"


def unmarked(ts_files):
    """Texts the sources mark that a .ts does not hold yet."""
    with tempfile.TemporaryDirectory() as tmp:
        copies = [Path(tmp) / ts.name for ts in ts_files]
        for ts, copy in zip(ts_files, copies):
            shutil.copy(ts, copy)
        subprocess.run([str(SOURCE / "scripts/update-translations.sh"), *map(str, copies)],
                       check=True, capture_output=True)
        for ts, copy in zip(ts_files, copies):
            before = {(c, s) for c, s, _ in entries(ts)}
            for context, source, _ in entries(copy):
                if (context, source) not in before:
                    yield f"{ts.name}: {context}: {source!r} is not in the file"


def main():
    ts_files = sorted((SOURCE / "translations").glob("savorin_*.ts"))
    if not ts_files:
        print("no translations found", file=sys.stderr)
        return 1
    found = [p for ts in ts_files for p in problems(ts)] + list(unmarked(ts_files))
    for problem in found:
        print(problem)
    if found:
        print("Translate these (scripts/update-translations.sh brings new texts in).")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
