#!/usr/bin/env python3
"""Each catalogue against the code: lupdate run over the tree into a scratch copy must leave it
as committed (no text the game shows is missing, none it no longer shows is kept; Polish holds
only the texts with plural forms), and every entry is finished, with the placeholders of its
source.

Usage: catalogue_test.py <source tree>"""
import difflib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

root = Path(sys.argv[1])
failures = []


def check(committed):
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch) / committed.name
        shutil.copy(committed, copy)
        subprocess.run([root / "scripts" / "update-translations.sh", copy], check=True,
                       stderr=subprocess.DEVNULL)
        before = committed.read_text(encoding="utf-8").splitlines()
        after = copy.read_text(encoding="utf-8").splitlines()
    if before != after:
        diff = "\n".join(difflib.unified_diff(before, after, "committed", "code", lineterm=""))
        failures.append(f"{committed.name} and the code's texts differ; run "
                        "scripts/update-translations.sh and translate what it adds:\n" + diff)

    for context in ET.parse(committed).getroot().iter("context"):
        scope = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            where = f"{committed.name}: {scope}: {source!r}"
            kind = translation.get("type")
            if kind:
                failures.append(f"{where} is {kind}")
            forms = translation.findall("numerusform") if message.get("numerus") == "yes" \
                else [translation]
            for form in forms:
                text = form.text or ""
                if not text.strip():
                    failures.append(f"{where} has no translation")
                elif set(re.findall(r"%\w", text)) != set(re.findall(r"%\w", source)):
                    failures.append(f"{where}: {text!r} lacks the placeholders of its source")


catalogues = sorted((root / "translations").glob("klockownia_*.ts"))
if [c.name for c in catalogues] != ["klockownia_en.ts", "klockownia_pl.ts"]:
    failures.append(f"expected the English and the Polish catalogue, found {catalogues}")
for catalogue in catalogues:
    check(catalogue)

for failure in failures:
    print("FAIL:", failure)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
